#include "app/headless/EventTrace.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/Analytics.h"
#include "game/shell/InLevelController.h"
#include "game/shell/LevelBehaviour.h"
#include "game/shell/LevelController.h"

namespace app {

std::unique_ptr<EventTrace> EventTrace::Open(const std::string& path, engine::World& world, std::string& error) {
    std::unique_ptr<EventTrace> trace(new EventTrace(path, world));  // private constructor
    trace->_out.open(path, std::ios::out | std::ios::trunc | std::ios::binary);
    if (!trace->_out) {
        error = fmt::format("{}: cannot be written", path);
        return nullptr;
    }
    trace->Subscribe();
    return trace;
}

void EventTrace::Subscribe() {
    _subscriptions.push_back(LevelController::LevelLoadRequested.Subscribe(
        [this](int level) { Write("LevelController.LoadLevel", {{"level", level}}); }));
    _subscriptions.push_back(LevelBehaviour::Started.Subscribe([this] { Write("LevelBehaviour.Started"); }));
    _subscriptions.push_back(
        InLevelController::RunningState.Subscribe([this] { Write("InLevelController.RunningState"); }));
    _subscriptions.push_back(LevelBehaviour::Completed.Subscribe(
        [this](bool success) { Write("LevelBehaviour.Completed", {{"success", success}}); }));
    _subscriptions.push_back(
        _world->GetSystem<engine::Analytics>().EventReported.Subscribe([this](const engine::AnalyticsEvent& e) {
            nlohmann::ordered_json fields = nlohmann::ordered_json::object();
            if (e.level) fields["level"] = *e.level;
            Write("analytics." + e.name, std::move(fields));
        }));
}

void EventTrace::Write(std::string_view event, nlohmann::ordered_json fields) {
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    line["frame"] = _world->GetTime().FrameCount();
    line["event"] = std::string(event);
    if (fields.is_object())
        for (auto& [key, value] : fields.items()) line[key] = value;
    _out << line.dump() << '\n';
    _out.flush();
    ++_lines;
    if (!_out && !_failed) {
        engine::Log::Warning(fmt::format("EventTrace: writing {} failed", _path));
        _failed = true;
    }
}

}  // namespace app
