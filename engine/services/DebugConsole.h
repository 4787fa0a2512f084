#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace engine {

// A number the console shows with plus and minus buttons that change it by its step.
struct DebugProperty {
    std::string category;
    std::string name;
    std::function<double()> getter;
    std::function<void(double)> setter;
    double step = 1;
    bool integer = false;  // shown and set as a whole number
    Ref<Component> owner;  // when set, the option goes away with its owner
    bool owned = false;

    std::string Path() const { return category + "/" + name; }
    bool Alive() const { return !owned || static_cast<bool>(owner); }
};

struct DebugAction {
    std::string category;
    std::string name;
    std::function<void()> run;
    Ref<Component> owner;
    bool owned = false;

    std::string Path() const { return category + "/" + name; }
    bool Alive() const { return !owned || static_cast<bool>(owner); }
};

struct DebugCommandResult {
    bool ok = false;
    std::string message;  // what happened, or why not
};

// The debug options by category, for a console panel to list and for the command line
// ("--debug Category/Name" runs an action, "Category/Name=value" sets a number). Options given
// an owner component vanish when it is destroyed, so a reloaded scene never calls a dead one.
// Categories and options keep the order they were added in.
class DebugConsole final : public WorldSystem {
public:
    explicit DebugConsole(World& world) : WorldSystem(world) {}

    void OnPhase(FramePhase) override {}
    std::uint32_t Phases() const override { return 0; }

    // Adding an option under a path that is taken replaces it, with a warning.
    void AddProperty(std::string category, std::string name, std::function<double()> getter,
                     std::function<void(double)> setter, double step = 1, Component* owner = nullptr);
    // A whole-number property: the value is rounded before it reaches the setter.
    void AddIntProperty(std::string category, std::string name, std::function<int()> getter,
                        std::function<void(int)> setter, int step = 1, Component* owner = nullptr);
    void AddAction(std::string category, std::string name, std::function<void()> run, Component* owner = nullptr);
    void Remove(std::string_view path);
    void RemoveOwnedBy(const Component* owner);

    std::vector<std::string> Categories();
    const std::vector<DebugProperty>& Properties();
    const std::vector<DebugAction>& Actions();
    DebugProperty* FindProperty(std::string_view path);
    DebugAction* FindAction(std::string_view path);

    // Value of a property, as the panel shows it.
    std::string ValueText(const DebugProperty& property) const;
    // The plus or minus button: value + direction * step.
    DebugCommandResult Nudge(std::string_view path, int direction);
    // "Category/Name" runs an action (or reports a property's value); "Category/Name=value"
    // sets a property. Whatever an option throws is reported as a failure.
    DebugCommandResult Run(std::string_view command);

private:
    void Prune();
    DebugCommandResult SetValue(DebugProperty& property, double value);

    std::vector<DebugProperty> _properties;
    std::vector<DebugAction> _actions;
};

}  // namespace engine
