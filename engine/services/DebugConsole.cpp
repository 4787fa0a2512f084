/*
 * Keeps two lists of debug options, numeric properties and actions, and runs text commands against
 * them. An option is addressed by its category/name path, and lookups, listings and additions
 * first drop options whose owner is gone. Run parses a command and either starts an action, reads
 * a property or passes a number to SetValue, which Nudge also uses. Failures come back as a result
 * with a message, including standard exceptions thrown by an option's getter, setter or action.
 */
#include "engine/services/DebugConsole.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <fmt/format.h>

namespace engine {

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Culture-invariant: a point is the decimal separator whatever the locale.
bool ParseNumber(std::string_view text, double& out) {
    // std::from_chars accepts neither leading blanks nor a plus sign, so both are stripped first:
    // " +2.5 " parses as 2.5.
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The whole text must be consumed, so "12abc" fails, and "inf" and "nan", which from_chars
    // does parse, are turned away by the finite check.
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

template <class List>
void ReplaceOrAppend(List& list, typename List::value_type item) {
    // Built once up front, because item is moved from below.
    const std::string path = item.Path();
    for (auto& existing : list) {
        if (existing.Path() == path) {
            if (existing.Alive()) Log::Warning("Debug option '" + path + "' was added twice; the later one replaces it");
            // Overwriting in place keeps the option's position in the list, so a replacement does
            // not move to the end.
            existing = std::move(item);
            return;
        }
    }
    list.push_back(std::move(item));
}

}  // namespace

void DebugConsole::AddProperty(std::string category, std::string name, std::function<double()> getter,
                               std::function<void(double)> setter, double step, Component* owner) {
    Prune();
    DebugProperty p;
    p.category = std::move(category);
    p.name = std::move(name);
    p.getter = std::move(getter);
    p.setter = std::move(setter);
    // A zero, negative or non-finite step becomes 1, so the sign of a nudge alone decides which
    // way the value moves.
    p.step = std::isfinite(step) && step > 0 ? step : 1;
    p.owner = Ref<Component>(owner);
    // Recorded separately from the reference, so that Alive can tell an option that never had an
    // owner from one whose owner has been destroyed.
    p.owned = owner != nullptr;
    ReplaceOrAppend(_properties, std::move(p));
}

void DebugConsole::AddIntProperty(std::string category, std::string name, std::function<int()> getter,
                                  std::function<void(int)> setter, int step, Component* owner) {
    // Integer options are stored as ordinary double properties through two adapters; a missing
    // getter reads as 0.
    auto get = [getter = std::move(getter)] { return getter ? static_cast<double>(getter()) : 0.0; };
    auto set = [setter = std::move(setter)](double v) {
        if (!setter) return;
        // Clamping comes before the cast because converting an out-of-range double to int is
        // undefined. 2.5 reaches the setter as 3, -2.5 as -3, and 1e12 as 2147483647.
        const double r = std::round(std::clamp(v, -2147483648.0, 2147483647.0));
        setter(static_cast<int>(r));
    };
    // The path has to be built before category and name are moved into AddProperty.
    const std::string path = category + "/" + name;
    AddProperty(std::move(category), std::move(name), std::move(get), std::move(set), step > 0 ? step : 1, owner);
    if (auto* p = FindProperty(path)) p->integer = true;
}

void DebugConsole::AddAction(std::string category, std::string name, std::function<void()> run, Component* owner) {
    Prune();
    DebugAction a;
    a.category = std::move(category);
    a.name = std::move(name);
    a.run = std::move(run);
    a.owner = Ref<Component>(owner);
    a.owned = owner != nullptr;
    ReplaceOrAppend(_actions, std::move(a));
}

// A property and an action may share a path, since each list is checked for duplicates on its own;
// this removes both.
void DebugConsole::Remove(std::string_view path) {
    std::erase_if(_properties, [&](const DebugProperty& p) { return p.Path() == path; });
    std::erase_if(_actions, [&](const DebugAction& a) { return a.Path() == path; });
}

void DebugConsole::RemoveOwnedBy(const Component* owner) {
    // The owned test keeps options registered without an owner, whatever pointer is passed in.
    std::erase_if(_properties, [&](const DebugProperty& p) { return p.owned && p.owner.Get() == owner; });
    std::erase_if(_actions, [&](const DebugAction& a) { return a.owned && a.owner.Get() == owner; });
}

void DebugConsole::Prune() {
    std::erase_if(_properties, [](const DebugProperty& p) { return !p.Alive(); });
    std::erase_if(_actions, [](const DebugAction& a) { return !a.Alive(); });
}

std::vector<std::string> DebugConsole::Categories() {
    Prune();
    std::vector<std::string> out;
    auto add = [&](const std::string& c) {
        if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
    };
    // Order of first appearance over both kinds, as registered.
    for (const auto& p : _properties) add(p.category);
    // Property categories come first, so a category that has only actions is listed after them
    // all.
    for (const auto& a : _actions) add(a.category);
    return out;
}

const std::vector<DebugProperty>& DebugConsole::Properties() {
    Prune();
    return _properties;
}

const std::vector<DebugAction>& DebugConsole::Actions() {
    Prune();
    return _actions;
}

// The pointer refers into the vector, so adding or removing options can invalidate it, and so can
// another lookup, which prunes. Use it at once, or look it up again.
DebugProperty* DebugConsole::FindProperty(std::string_view path) {
    Prune();
    for (auto& p : _properties)
        if (p.Path() == path) return &p;
    return nullptr;
}

DebugAction* DebugConsole::FindAction(std::string_view path) {
    Prune();
    for (auto& a : _actions)
        if (a.Path() == path) return &a;
    return nullptr;
}

std::string DebugConsole::ValueText(const DebugProperty& property) const {
    double v = 0;
    try {
        v = property.getter ? property.getter() : 0.0;
    } catch (const std::exception& e) {
        return std::string("error: ") + e.what();
    }
    if (property.integer) return fmt::format("{}", static_cast<long long>(std::llround(v)));
    return fmt::format("{}", v);
}

DebugCommandResult DebugConsole::SetValue(DebugProperty& property, double value) {
    // Copied before the setter runs, because the property reference may not outlive that call.
    const std::string path = property.Path();
    if (!property.setter) return {false, path + " cannot be set"};
    try {
        property.setter(value);
    } catch (const std::exception& e) {
        return {false, path + " failed: " + e.what()};
    }
    // The setter may have removed options; look the property up again before reading it.
    if (auto* p = FindProperty(path)) return {true, path + " = " + ValueText(*p)};
    // Reached when the option has gone after its setter ran; the set still counts as done, but
    // there is no value left to read.
    return {true, path + " set"};
}

DebugCommandResult DebugConsole::Nudge(std::string_view path, int direction) {
    DebugProperty* p = FindProperty(path);
    if (!p) return {false, "no debug property " + std::string(path)};
    double v = 0;
    try {
        v = p->getter ? p->getter() : 0.0;
    } catch (const std::exception& e) {
        return {false, std::string(path) + " failed: " + e.what()};
    }
    // Only the sign of direction matters: with value 2 and step 0.5, a direction of -3 gives 1.5.
    // Zero writes the current value back through the setter.
    return SetValue(*p, v + (direction < 0 ? -p->step : direction > 0 ? p->step : 0));
}

DebugCommandResult DebugConsole::Run(std::string_view command) {
    command = Trim(command);
    const std::size_t eq = command.find('=');
    // Without an equals sign eq is npos and substr takes the whole command. "Player/Speed = 2.5"
    // gives the path "Player/Speed", with the blanks around the sign trimmed.
    const std::string path(Trim(command.substr(0, eq)));
    if (path.find('/') == std::string::npos) return {false, "expected Category/Name[=value], got '" + std::string(command) + "'"};
    if (eq != std::string_view::npos) {
        // Only the first equals sign splits, so "A/B=1=2" leaves "1=2", which is refused as a
        // number.
        const std::string_view valueText = command.substr(eq + 1);
        DebugProperty* p = FindProperty(path);
        if (!p) {
            if (FindAction(path)) return {false, path + " is an action and takes no value"};
            return {false, "no debug property " + path};
        }
        double value = 0;
        if (!ParseNumber(valueText, value)) return {false, path + ": '" + std::string(Trim(valueText)) + "' is not a number"};
        return SetValue(*p, value);
    }
    // With no value given, an action wins over a property of the same path.
    if (DebugAction* a = FindAction(path)) {
        auto run = a->run;  // the action may replace or remove itself
        if (!run) return {false, path + " does nothing"};
        try {
            run();
        } catch (const std::exception& e) {
            return {false, path + " failed: " + e.what()};
        }
        return {true, path + " done"};
    }
    if (DebugProperty* p = FindProperty(path)) return {true, path + " = " + ValueText(*p)};
    return {false, "no debug option " + path};
}

}  // namespace engine
