#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/Singleton.h"
#include "game/shell/LevelBehaviour.h"

namespace engine {
class Template;
}

// Loads the saved player level behind a full-screen fade, keeps the created level, destroys it
// when asked and opens the game-over screen one second after the level completes.
//
// A load is one pending request: a second LoadLevel before the level is made only changes the
// level to make, so exactly one level ever exists. The level is made once the screen is opaque
// and the in-game panel is the active view, so its Started reaches the panel. A load also cancels
// the game-over screen still waiting to open for the level before, which would open over the new
// level and pay its reward for the old run.
class LevelController : public Singleton<LevelController> {
public:
    static constexpr const char* kLevelPathPrefix = "Levels/Level_";
    static constexpr float kIncomePerLevel = 50;
    static constexpr double kGameOverDelaySeconds = 1.0;

    // Raised with the level number each time a load is asked for.
    static inline engine::Event<int> LevelLoadRequested;

    void OnCreate() override;
    void OnEnabled() override;
    void OnFirstFrame() override;
    void OnDisabled() override;
    void OnDestroyed() override;

    LevelBehaviour* CurrentLevel() const { return _currentLevel.Get(); }
    const std::vector<std::string>& Levels() const { return _levelList; }
    void SetLevels(std::vector<std::string> levels) { _levelList = std::move(levels); }

    void LoadLevel(int level);
    // Loads level `level` made from another template of the level folder ("Levels/Level_" +
    // name) for this one load, such as the test level from the debug console; the next load
    // follows the list again.
    void LoadLevelFromTemplate(int level, const std::string& name);
    bool IsLoading() const { return _loadPending; }
    // Makes the level for the saved player level now (the screen being opaque).
    void Initialize(std::function<void()> onInitialized);
    // "Levels/Level_" + the list entry for the player level; empty when the list is empty.
    std::string GetLevelPath(int playerLevel) const;
    // The template for the player level; null with an error naming the list or the template.
    std::shared_ptr<const engine::Template> GetLevelToLoad(int playerLevel) const;
    float GetLevelIncome() const;
    // Player level x 50 in 64 bits, clamped to 0 .. the largest 32-bit integer: a saved level near
    // the top of its range pays a bounded reward.
    static std::int64_t LevelIncomeFor(int playerLevel);
    // The level after this one; the last level number is followed by itself.
    static int NextLevel(int level) { return level < std::numeric_limits<int>::max() ? level + 1 : level; }
    void Dispose();
    void ChangeLevelTo(int level);
    void OnLevelCompleted(bool success);
    // Whether the game-over screen is still to be opened for the level completed last.
    bool IsEndGamePending() const;
    void EndGame(bool success) { OnLevelCompleted(success); }

    // Every entry names an existing template; false (with an error naming what) otherwise.
    bool ValidateLevelList() const;

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("_levelList", _levelList);
    }

private:
    // The saved player level, or 1 when it cannot be read.
    int PlayerLevelOrFirst();
    // Starts reading every listed level not yet read.
    void PreloadLevels();
    engine::Routine EndGameRoutine(bool success);
    void OnFadedOut();
    void OnActiveViewChanged();
    engine::Routine CreateAfterPanelOpened();
    void TryCreateLevel();
    void SubscribeNavigation();
    void UnsubscribeNavigation();

    engine::Ref<LevelBehaviour> _currentLevel;
    std::vector<std::string> _levelList;
    bool _loadPending = false;
    bool _fadedOut = false;
    bool _levelListValid = false;
    bool _registered = false;
    // The template of the load under way when it is not the list's; empty otherwise.
    std::string _templateOverride;
    bool _overrideLoad = false;
    bool _creationQueued = false;
    engine::Subscription _viewChanged;
    engine::RoutineHandle _endGameRoutine;
};
