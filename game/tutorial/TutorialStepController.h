#pragma once

#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "game/core/SingletonBehaviour.h"
#include "game/tutorial/TutorialSaveData.h"
#include "game/tutorial/TutorialSequence.h"

namespace Tavrin::Tutorial::StepSystem {

// Holds the scripted tutorial sequences, hands each its saved record at the first frame and saves
// the progress after every step change and every completed sequence.
class TutorialStepController : public KestrumUtils::SingletonBehaviour<TutorialStepController> {
public:
    using TutorialSequence = Sequences::Abstract::TutorialSequence;

    static inline engine::Event<TutorialSequence&> SequenceStarted;
    static inline engine::Event<TutorialSequence&> SequenceCompleted;

    bool IsInitialized() const { return _isInitialized; }

    void OnAwake() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroyed() override;

    // Reads the saved progress once the stat store has loaded it; until then it waits.
    void Initialize();
    // Names what the scene lacks for the tutorials to show their hand: the resources, their hand,
    // the drag step's path. Each lack is an error line; the game plays on without the gesture.
    // Returns how many were found.
    int CheckScenePreconditions() const;
    void Dispose();
    // Completes every sequence, then saves.
    void Complete();
    // The progress as JSON into the player's record, then every changed stat to the store.
    void Save();
    bool IsAnySequenceActive() const;
    bool IsSequenceActive(Data::TutorialSequenceType sequenceType) const;

    void OnSequenceStarted(TutorialSequence& sequence);
    void OnSequenceCompleted(TutorialSequence& sequence);
    void OnStepCompleted();
    // The player's record was erased: the sequences take the fresh record.
    void PlayerData_OnTutorialSaveDataDropped();

    std::vector<std::unique_ptr<TutorialSequence>>& Sequences() { return _sequences; }
    TutorialSequence* FindSequence(Data::TutorialSequenceType id) const;

    template <class Archive>
    void Fields(Archive& ar) {
        SingletonBehaviour::Fields(ar);
        ar.Field("_sequences", _sequences);
    }

private:
    std::vector<std::unique_ptr<TutorialSequence>> _sequences;
    Data::TutorialSaveData* _saveData = nullptr;
    bool _isInitialized = false;
    bool _waitingForStats = false;
};

}  // namespace Tavrin::Tutorial::StepSystem
