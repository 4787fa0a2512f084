/*
 * Writes the game's events to a file as JSON lines. Open makes the object, opens the file and only
 * then subscribes, so no handler runs against a file that could not be opened. The handlers
 * capture the object's address and end in Write, which adds the frame number and puts the line
 * out. Gate subscriptions sit in a list of their own because they are renewed at each level start,
 * while the others last as long as the trace.
 */
#include "app/headless/EventTrace.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/Analytics.h"
#include "game/progression/ExperienceFeature.h"
#include "game/progression/FeatureController.h"
#include "game/progression/UpgradeController.h"
#include "game/runner/gates/GateController.h"
#include "game/shell/InLevelController.h"
#include "game/shell/LevelBehaviour.h"
#include "game/shell/LevelController.h"

namespace app {

std::unique_ptr<EventTrace> EventTrace::Open(const std::string& path, engine::World& world, std::string& error) {
    std::unique_ptr<EventTrace> trace(new EventTrace(path, world));  // private constructor
    // Truncating drops an earlier trace at the same path. Binary mode keeps each line end a single
    // byte on every platform, so traces can be compared byte for byte.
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
    // The start line is written before the gates are watched, so it precedes the lines of that
    // level's gates.
    _subscriptions.push_back(LevelBehaviour::Started.Subscribe([this] {
        Write("LevelBehaviour.Started");
        WatchGates();
    }));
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

    // The float the upgrade events carry is ignored here and below. Upgraded looks the level up by
    // feature instead.
    _subscriptions.push_back(UpgradeController::IncomeUpgraded.Subscribe([this](float) { Upgraded(EFeature::Income); }));
    _subscriptions.push_back(
        UpgradeController::ExperienceUpgraded.Subscribe([this](float) { Upgraded(EFeature::Experience); }));
    _subscriptions.push_back(
        UpgradeController::VimbleUpgraded.Subscribe([this](float) { Upgraded(EFeature::VimbleUpgrade); }));
    _subscriptions.push_back(
        UpgradeController::AttackSpeedUpgraded.Subscribe([this](float) { Upgraded(EFeature::AttackSpeed); }));
    // The event carries no tier, so the new one is read from the controller and the old one comes
    // from _tier. A first change to 2 writes from 1, to 2, and the next one starts from 2. An
    // early return leaves _tier as last written.
    _subscriptions.push_back(ExperienceFeature::TierChanged.Subscribe([this] {
        const FeatureController* features = _world->FindFirst<FeatureController>();
        if (!features || !features->IsInitialized()) return;
        const int tier = features->ExperienceFeature()->Tier();
        Write("ExperienceFeature.TierChanged", {{"from", _tier}, {"to", tier}});
        _tier = tier;
    }));
}

void EventTrace::Upgraded(EFeature feature) {
    // Raised after the level rose and before it is saved: the ladder holds the new level.
    const UpgradeController* upgrades = _world->FindFirst<UpgradeController>();
    // Level 0 in the trace means that no upgrade controller was found.
    Write("UpgradeController.Upgraded", {{"upgrade", std::string(FeatureNameText(feature))},
                                         {"level", upgrades ? upgrades->GetUpgradeLevel(feature) : 0}});
}

void EventTrace::WatchGates() {
    _gates.clear();
    for (GateController* gate : _world->FindAll<GateController>(true)) {
        // Gates already being destroyed are passed over, so that they are not watched as part of
        // the new level.
        if (gate->GetObject().IsDestroying()) continue;
        // The handler can outlive the gate, so it holds a Ref and looks the gate up again when it
        // fires.
        engine::Ref<GateController> ref(gate);
        _gates.push_back(gate->GetStateMachine().GetActiveState()->TriggerEntered.Subscribe([this, ref] {
            const GateController* g = ref.Get();
            if (!g) return;
            // Read when the trigger fires, not when subscribing, so a coefficient changed in
            // between is traced with its latest value.
            const GateData& data = g->GetGateData();
            std::string effect = "?";
            // An effect type that has no entry in the table is traced as "?".
            for (const auto& n : kEGateEffectTypeNames)
                if (n.value == data.gateEffectType) effect = n.name;
            // Rounded, so that a coefficient such as 0.1 does not print as 0.10000000149.
            const double value = std::round(static_cast<double>(data.effectCoef) * 1000) / 1000;
            Write("GateController.Passed", {{"effect", effect}, {"value", value}});
        }));
    }
}

// The fields follow "frame" and "event" in the order given. One with either of those names would
// replace that value, and anything but a JSON object adds nothing.
void EventTrace::Write(std::string_view event, nlohmann::ordered_json fields) {
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    line["frame"] = _world->GetTime().FrameCount();
    line["event"] = std::string(event);
    if (fields.is_object())
        for (auto& [key, value] : fields.items()) line[key] = value;
    _out << line.dump() << '\n';
    _out.flush();
    ++_lines;
    // A failed stream stays failed, so without _failed the warning would come again with every
    // later event.
    if (!_out && !_failed) {
        engine::Log::Warning(fmt::format("EventTrace: writing {} failed", _path));
        _failed = true;
    }
}

}  // namespace app
