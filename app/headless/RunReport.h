#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace engine {
class World;
}

namespace app {

// What the levels played in one session came to, read from the game-wide events: each level
// played to its completion with its template, its outcome and the experience tiers of its run,
// and the upgrades bought along the way. Subscribes while it lives.
class RunReport {
public:
    struct PlayedLevel {
        int level = 0;
        std::string levelTemplate;  // the template's name ("Level_3")
        bool won = false;
        int startTier = 0;       // the experience tier when the run started (the first drag)
        int highestTier = 0;     // the highest it reached before the run was over
        int upgradesBought = 0;  // purchases made before that run started, counted from the report's start
    };

    explicit RunReport(engine::World& world);
    RunReport(const RunReport&) = delete;
    RunReport& operator=(const RunReport&) = delete;

    const std::vector<PlayedLevel>& Played() const { return _played; }
    int UpgradesBought() const { return _upgradesBought; }
    // Levels created so far: a frame that raised it loaded a level.
    long LevelsStarted() const { return _levelsStarted; }

private:
    int CurrentTier() const;
    void Bought() { ++_upgradesBought; }

    engine::World* _world;
    std::vector<PlayedLevel> _played;
    PlayedLevel _current;
    bool _running = false;  // between the first drag and the level's completion
    int _upgradesBought = 0;
    long _levelsStarted = 0;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace app
