/*
 * Ties the scene's tutorial sequences to the player's saved progress. Startup is held until the
 * stat store is ready, with OnFrame trying again; Initialize then hands out the records,
 * subscribes to the sequences and saves. After that, saves come from the event handlers. The
 * sequences keep raw pointers into the record list, so it must not grow or be replaced while they
 * use it; when the player's data is dropped, the controller disposes and initializes again.
 */
#include "game/tutorial/TutorialStepController.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "game/stats/PlayerData.h"
#include "game/stats/PlayerStats.h"
#include "game/tutorial/MoveWithJoystickStep.h"
#include "game/tutorial/TutorialController.h"
#include "game/tutorial/TutorialResources.h"
#include "game/tutorial/TutorialSequenceTypeNames.h"

namespace Tavrin::Tutorial::StepSystem {

using Game::Scripts::Models::PlayerData;
using Plugins::QorvStats::PlayerStats;

void TutorialStepController::OnAwake() {
    // PlayerData's event isn't tied to this object's lifetime, so OnDestroyed has to remove the
    // handler.
    PlayerData::TutorialSaveDataDropped.Add(&TutorialStepController::PlayerData_OnTutorialSaveDataDropped, this);
}

// After every creation hook of the scene, so the resources are found wherever they stand in it.
void TutorialStepController::OnFirstFrame() {
    CheckScenePreconditions();
    Initialize();
}

// The count covers separate lacks: no resources plus one drag step without points gives 2. Missing
// resources and a missing hand are never counted together, as the second can't be checked without
// the first.
int TutorialStepController::CheckScenePreconditions() const {
    int missing = 0;
    auto report = [&](const std::string& what) {
        engine::Log::Error(fmt::format("{}: {}", ToString(), what));
        ++missing;
    };
    TutorialResources* resources = TutorialResources::Instance();
    if (!resources) report("the scene has no TutorialResources; the tutorials show no hand");
    else if (!resources->Hand()) report("TutorialResources has no _hand; the tutorials show no hand");
    for (std::size_t k = 0; k < _sequences.size(); ++k) {
        const auto& sequence = _sequences[k];
        if (!sequence) continue;
        // Stays "?" for an id that has no name.
        std::string_view id = "?";
        for (const auto& n : Data::EnumNames(sequence->Id()))
            if (n.value == sequence->Id()) id = n.name;
        const auto& steps = sequence->Steps();
        for (std::size_t i = 0; i < steps.size(); ++i) {
            // Other kinds of step, and empty slots, give null here and are skipped.
            const auto* drag = dynamic_cast<const Steps::MoveWithJoystickStep*>(steps[i].get());
            if (!drag) continue;
            const auto& points = drag->HandPathTransforms();
            // One set point is enough to pass; a list holding nothing but empty references is
            // reported like an empty list.
            const bool any = std::any_of(points.begin(), points.end(), [](const auto& p) { return static_cast<bool>(p); });
            if (!any)
                report(fmt::format("_sequences/{}/_steps/{} ({} of {}): _handPathTransforms has no points; its drag "
                                   "shows no gesture",
                                   k, i, drag->Name(), id));
        }
    }
    return missing;
}

void TutorialStepController::PlayerData_OnTutorialSaveDataDropped() {
    // Before the first initialization no sequence holds a record, and Initialize will read the
    // fresh data anyway.
    if (!_isInitialized) return;
    // Needed before Initialize, which returns at once while the flag is set. It also empties the
    // sequences' queues, so they are refilled from the new record instead of carrying on from the
    // old one.
    Dispose();
    Initialize();
}

void TutorialStepController::OnFrame() {
    if (_waitingForStats) Initialize();
}

void TutorialStepController::Initialize() {
    if (_isInitialized) return;
    // Reading before the store has loaded would start from empty progress and then save it over
    // the player's real one.
    if (!PlayerStats::IsInitialized()) {
        // OnFrame calls again each frame while waiting, so the flag limits the warning to the
        // first attempt.
        if (!_waitingForStats)
            engine::Log::Warning(fmt::format("{}: the stat store is not started; the tutorials wait for it", ToString()));
        _waitingForStats = true;
        return;
    }
    _waitingForStats = false;

    _saveData = &PlayerData::Instance().TutorialSaveData();
    auto& records = _saveData->Sequences;
    // Every record first, then the hand-out: appending moves the list, so no record is handed
    // to a sequence before the list is final.
    for (const auto& sequence : _sequences) {
        if (!sequence) continue;
        // Records are matched by id, not position, so reordering the sequences in the scene keeps
        // their progress. Records whose id no sequence has are left in the list.
        const bool known = std::any_of(records.begin(), records.end(),
                                       [&](const Data::TutorialSequenceData& r) { return r.Id == sequence->Id(); });
        // Starts at index 0 instead of the default -1, so the new record counts as valid.
        if (!known) records.push_back(Data::TutorialSequenceData{sequence->Id(), false, 0});
    }
    for (const auto& sequence : _sequences) {
        if (!sequence) continue;
        for (auto& record : records)
            if (record.Id == sequence->Id()) {
                // Passes a reference into the vector, which the sequence stores as a pointer. The
                // first match wins, as in IsSequenceCompleted, and two sequences with the same id
                // would share one record.
                sequence->Initialize(record);
                break;
            }
    }
    for (const auto& sequence : _sequences) {
        if (!sequence) continue;
        sequence->StepCompleted.Add(&TutorialStepController::OnStepCompleted, this);
        sequence->Completed.Add(&TutorialStepController::OnSequenceCompleted, this);
        sequence->Started.Add(&TutorialStepController::OnSequenceStarted, this);
    }
    // Stores the records just added, even if the player never starts a tutorial.
    Save();
    _isInitialized = true;
}

// Does nothing unless initialized, so OnDestroyed can call it after an earlier Dispose or while
// still waiting for the store.
void TutorialStepController::Dispose() {
    if (!_isInitialized) return;
    _isInitialized = false;
    for (const auto& sequence : _sequences) {
        if (!sequence) continue;
        sequence->Dispose();
        sequence->StepCompleted.Remove(&TutorialStepController::OnStepCompleted, this);
        sequence->Completed.Remove(&TutorialStepController::OnSequenceCompleted, this);
        sequence->Started.Remove(&TutorialStepController::OnSequenceStarted, this);
    }
    TutorialController::StopActiveTutorial();
}

// A controller that goes away must not leave a step's gesture looping with nothing to end it.
void TutorialStepController::OnDestroyed() {
    PlayerData::TutorialSaveDataDropped.Remove(&TutorialStepController::PlayerData_OnTutorialSaveDataDropped, this);
    Dispose();
}

// Each completed sequence also saves through OnSequenceCompleted once subscribed, so two sequences
// lead to three saves. The last one covers the case where no handler is attached.
void TutorialStepController::Complete() {
    for (const auto& sequence : _sequences)
        if (sequence) sequence->Complete();
    Save();
}

void TutorialStepController::Save() {
    // Called from inside sequence and step events: a failing store must not leave them half done.
    try {
        PlayerData::Instance().SaveTutorialSaveData();
        PlayerStats::SaveDirtyStats();
    } catch (const std::exception& e) {
        engine::Log::Error(fmt::format("{}: saving the tutorial progress failed: {}", ToString(), e.what()));
    }
}

bool TutorialStepController::IsAnySequenceActive() const {
    for (const auto& sequence : _sequences)
        if (sequence && sequence->IsActive()) return true;
    return false;
}

bool TutorialStepController::IsSequenceActive(Data::TutorialSequenceType sequenceType) const {
    for (const auto& sequence : _sequences)
        if (sequence && sequence->Id() == sequenceType && sequence->IsActive()) return true;
    return false;
}

// The controller keeps ownership of the returned sequence; null means no slot has that id.
TutorialStepController::TutorialSequence* TutorialStepController::FindSequence(Data::TutorialSequenceType id) const {
    for (const auto& sequence : _sequences)
        if (sequence && sequence->Id() == id) return sequence.get();
    return nullptr;
}

void TutorialStepController::OnSequenceStarted(TutorialSequence& sequence) { SequenceStarted.Raise(sequence); }

void TutorialStepController::OnSequenceCompleted(TutorialSequence& sequence) {
    // Listeners run before the save, so changes they make to the progress are stored with it.
    SequenceCompleted.Raise(sequence);
    Save();
}

// Raised after the next step has started, so the saved index is that step's and not the finished
// one's.
void TutorialStepController::OnStepCompleted() { Save(); }

}  // namespace Tavrin::Tutorial::StepSystem
