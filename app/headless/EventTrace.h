#pragma once

#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Event.h"
#include "game/progression/EFeature.h"

namespace engine {
class World;
}

namespace app {

// The game-wide events as JSON lines, one object per event: {"frame": N, "event": NAME, ...}.
// Written as they happen and flushed per line, so a run that dies keeps what it traced.
// Traced: "LevelController.LoadLevel" (level), "LevelBehaviour.Started",
// "InLevelController.RunningState", "LevelBehaviour.Completed" (success), and each analytics
// event as "analytics." + its name (level where it has one; the wall-clock time is left out so
// that traces of the same run compare equal). Progression, so that balance can be read from a
// trace: "UpgradeController.Upgraded" (upgrade, level: its new level), "ExperienceFeature.TierChanged"
// (from, to) and "GateController.Passed" (effect, value: the gate's coefficient when passed).
class EventTrace {
public:
    // Null with the reason in `error` when the file cannot be written.
    static std::unique_ptr<EventTrace> Open(const std::string& path, engine::World& world, std::string& error);

    EventTrace(const EventTrace&) = delete;
    EventTrace& operator=(const EventTrace&) = delete;
    ~EventTrace() = default;

    // One line; later subsystems add their events through it.
    void Write(std::string_view event, nlohmann::ordered_json fields = nlohmann::ordered_json::object());
    const std::string& Path() const { return _path; }
    long Lines() const { return _lines; }

private:
    EventTrace(std::string path, engine::World& world) : _path(std::move(path)), _world(&world) {}
    void Subscribe();
    void Upgraded(EFeature feature);
    // The gates of a level just started.
    void WatchGates();

    std::string _path;
    engine::World* _world;
    std::ofstream _out;
    bool _failed = false;
    long _lines = 0;
    std::vector<engine::Subscription> _subscriptions;
    std::vector<engine::Subscription> _gates;  // the current level's, dropped at the next start
    int _tier = 1;  // the experience tier as last traced; every tier starts at 1
};

}  // namespace app
