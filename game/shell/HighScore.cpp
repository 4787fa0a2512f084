/*
 * Tracks the best distance in three places that can differ: the value in use, the record in
 * PlayerData and the marker's z. Enable loads the value from the record and places the marker at
 * it, IncreaseScore raises the value during the run, and SaveHighScore writes it back. Commit is a
 * separate step after saving.
 */
#include "game/shell/HighScore.h"

#include <cmath>
#include <exception>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "game/stats/PlayerData.h"

using Game::Scripts::Models::PlayerData;

void HighScore::Enable() {
    Activate(true);
    _highScore = LoadSaved();
    if (engine::Object* marker = _highScoreIndicator.Get())
        marker->GetTransform().SetPosition(engine::Vec3(kIndicatorX, kIndicatorY, _highScore));
}

void HighScore::IncreaseScore(float score) {
    if (!(score > _highScore)) return;  // also drops NaN
    _highScore = score;
    if (engine::Object* marker = _highScoreIndicator.Get()) {
        engine::Transform& t = marker->GetTransform();
        // With the marker at 300 and the value reset to 230, a report of 250 becomes the best but
        // leaves the marker; 310 moves both.
        engine::Vec3 p = t.Position();
        // After a win the value in use drops back while the marker stays: it never moves back.
        if (score > p.z) t.SetPosition(engine::Vec3(p.x, p.y, score));
    }
}

void HighScore::SaveHighScore() {
    if (_savedHighScore && *_savedHighScore == _highScore) return;
    try {
        PlayerData::Instance().SetHighScore(_highScore);
        // Skipped when the write throws, so the values still differ and the next save tries again.
        _savedHighScore = _highScore;
    } catch (const std::exception& e) {
        engine::Log::Error(fmt::format("HighScore: the best distance could not be saved: {0}", e.what()));
    }
}

void HighScore::Commit() {
    try {
        Plugins::QorvStats::PlayerStats::SaveDirtyStats();
    } catch (const std::exception& e) {
        engine::Log::Error(fmt::format("HighScore: the best distance could not be committed: {0}", e.what()));
    }
}

void HighScore::ResetHighScore() {
    try {
        PlayerData::Instance().SetHighScore(startingHighScore);
    } catch (const std::exception& e) {
        engine::Log::Error(fmt::format("HighScore: the best distance could not be reset: {0}", e.what()));
    }
    // Read back rather than assigned: if the write above failed, the value in use follows what the
    // record still holds.
    _highScore = LoadSaved();
}

void HighScore::Activate(bool active) {
    if (engine::Object* marker = _highScoreIndicator.Get()) marker->SetActive(active);
}

float HighScore::LoadSaved() {
    try {
        float saved = PlayerData::Instance().HighScore();
        // Remembered even when not finite: the starting value then compares unequal, so the next
        // save replaces the record.
        _savedHighScore = saved;
        if (std::isfinite(saved)) return saved;
        engine::Log::Warning(fmt::format("HighScore: the saved \"HighScore\" is not a number; using {0}",
                                         startingHighScore));
    } catch (const std::exception& e) {
        engine::Log::Error(fmt::format("HighScore: the saved \"HighScore\" could not be read: {0}", e.what()));
    }
    return startingHighScore;
}
