#pragma once

#include <optional>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

// The best forward distance of the end zone, shown by a marker object in the level. Owned by the
// end-of-run screen, which feeds it the character's reports.
class HighScore {
public:
    static constexpr float kIndicatorX = -5.1f;
    static constexpr float kIndicatorY = 3.71f;

    // Shows the marker, loads the saved best and places the marker at it.
    void Enable();
    // A report beyond the best becomes the best and moves the marker forward.
    void IncreaseScore(float score);
    void Disable() { SaveHighScore(); }
    // Writes the value in use when it differs from what was loaded or saved last, so a level
    // that goes away unchanged (after the record was erased, say) writes nothing back.
    void SaveHighScore();
    // Commits what the stat store holds.
    static void Commit();
    // The saved best returns to the starting value (and the value in use with it); the marker
    // keeps its place.
    void ResetHighScore();
    void Activate(bool active);

    float Value() const { return _highScore; }
    float StartingHighScore() const { return startingHighScore; }

    float startingHighScore = 230;

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("_highScoreIndicator", _highScoreIndicator);
        ar.Field("startingHighScore", startingHighScore);
        ar.Field("_highScore", _highScore);
    }

    void SetIndicator(engine::Object* indicator) { _highScoreIndicator = indicator; }

private:
    // The saved best, or the starting value when the record cannot give a usable one.
    float LoadSaved();

    engine::Ref<engine::Object> _highScoreIndicator;
    float _highScore = 0;
    std::optional<float> _savedHighScore;  // what the record held when last loaded or written
};
