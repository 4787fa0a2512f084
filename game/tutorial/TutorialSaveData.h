/*
 * Defines the progress records that sequences write to while they run and that the JSON functions
 * store.
 */
#pragma once

#include <cstdint>
#include <vector>

namespace Tavrin::Tutorial::StepSystem::Data {

// The numbers are what gets saved, so renumbering an entry would attach old progress to another
// sequence.
enum class TutorialSequenceType : std::uint8_t { Invalid = 0, MoveWithJoystickSequence = 1, SwerveSequence = 2 };

// Progress of one scripted tutorial sequence.
struct TutorialSequenceData {
    TutorialSequenceType Id = TutorialSequenceType::Invalid;
    bool IsCompleted = false;
    // Position in the sequence's full step list, not in its queue; -1 means no step recorded.
    int ActiveStepIndex = -1;

    // Tests the sign only; an index past the last step still passes.
    bool IsValid() const { return ActiveStepIndex >= 0; }
    friend bool operator==(const TutorialSequenceData&, const TutorialSequenceData&) = default;

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("Id", Id);
        ar.Field("IsCompleted", IsCompleted);
        ar.Field("ActiveStepIndex", ActiveStepIndex);
    }
};

// The saved tutorial progress, stored as JSON text under "TutorialSaveData".
struct TutorialSaveData {
    std::vector<TutorialSequenceData> Sequences;

    bool IsValid() const { return !Sequences.empty(); }
    // The first record with the id decides, and an id without a record counts as not completed.
    bool IsSequenceCompleted(TutorialSequenceType id) const {
        for (const auto& s : Sequences)
            if (s.Id == id) return s.IsCompleted;
        return false;
    }
    friend bool operator==(const TutorialSaveData&, const TutorialSaveData&) = default;

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("Sequences", Sequences);
    }
};

}  // namespace Tavrin::Tutorial::StepSystem::Data
