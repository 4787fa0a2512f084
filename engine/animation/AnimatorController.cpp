/*
 * Finds states and parameters by name and checks a controller's cross-references before an
 * animator runs on them. The lookups scan in order and give the index of the first match, or -1.
 * Validate leans on that first-match rule to spot duplicates as well as missing names. It throws
 * at the first fault it meets, taking the default state, parameters, states and transitions in
 * that order.
 */
#include "engine/animation/AnimatorController.h"

#include <cmath>

#include <fmt/format.h>

namespace engine {

int AnimatorController::FindState(std::string_view stateName) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(std::string_view parameterName) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == parameterName) return static_cast<int>(i);
    return -1;
}

int AnimatorController::DefaultStateIndex() const {
    // Only a controller without states gives -1. A default name that matches nothing falls back to
    // state 0 here, though Validate refuses such a controller.
    if (states.empty()) return -1;
    const int i = defaultState.empty() ? 0 : FindState(defaultState);
    return i < 0 ? 0 : i;
}

void AnimatorController::Validate() const {
    auto fail = [&](const std::string& field, const std::string& what) {
        return AnimatorControllerError(fmt::format("animator controller '{}': {}: {}", name, field, what));
    };
    if (states.empty()) throw fail("states", "no states");
    if (!defaultState.empty() && FindState(defaultState) < 0) throw fail("defaultState", "no state '" + defaultState + "'");
    // A repeated name finds its earlier entry: with parameters a, b, a, index 2 looks itself up,
    // gets 0 and is reported. The states below are checked the same way.
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (FindParameter(parameters[i].name) != static_cast<int>(i))
            throw fail(fmt::format("parameters[{}].name", i), "'" + parameters[i].name + "' is defined twice");
    for (std::size_t i = 0; i < states.size(); ++i) {
        const AnimatorState& s = states[i];
        // Paths are formatted only for a message: validating a sound controller makes nothing.
        auto at = [i] { return fmt::format("states[{}]", i); };
        if (FindState(s.name) != static_cast<int>(i)) throw fail(at() + ".name", "'" + s.name + "' is defined twice");
        // The finite test is needed because NaN < 0 is false and would pass. A length of 0 is
        // allowed, and then only events at time 0 fit.
        if (!std::isfinite(s.clip.length) || s.clip.length < 0) throw fail(at() + ".clip.length", "must be 0 or more");
        if (!std::isfinite(s.speed)) throw fail(at() + ".speed", "not a number");
        if (!s.speedParameter.empty()) {
            const int p = FindParameter(s.speedParameter);
            if (p < 0 || parameters[static_cast<std::size_t>(p)].type != AnimatorParameterType::Float)
                throw fail(at() + ".speedParameter", "no float parameter '" + s.speedParameter + "'");
        }
        for (std::size_t e = 0; e < s.clip.events.size(); ++e) {
            const float t = s.clip.events[e].time;
            // Both ends are included: in a clip of length 1, an event at 1.0 passes and one at
            // 1.01 throws.
            if (!std::isfinite(t) || t < 0 || t > s.clip.length)
                throw fail(fmt::format("{}.clip.events[{}].time", at(), e), "outside the clip");
        }
    }
    for (std::size_t i = 0; i < transitions.size(); ++i) {
        const AnimatorTransition& t = transitions[i];
        auto at = [i] { return fmt::format("transitions[{}]", i); };
        if (!t.fromAnyState && FindState(t.from) < 0) throw fail(at() + ".from", "no state '" + t.from + "'");
        if (FindState(t.to) < 0) throw fail(at() + ".to", "no state '" + t.to + "'");
        for (std::size_t c = 0; c < t.conditions.size(); ++c) {
            const AnimatorCondition& cond = t.conditions[c];
            auto cat = [&at, c] { return fmt::format("{}.conditions[{}]", at(), c); };
            const int p = FindParameter(cond.parameter);
            if (p < 0) throw fail(cat() + ".parameter", "no parameter '" + cond.parameter + "'");
            const auto type = parameters[static_cast<std::size_t>(p)].type;
            using M = AnimatorConditionMode;
            using T = AnimatorParameterType;
            // Bools and triggers take If and IfNot, while floats and ints take Greater and Less.
            // Equals and NotEqual need an int, so Equals on a float throws, as does Greater on a
            // trigger.
            const bool boolish = type == T::Bool || type == T::Trigger;
            const bool ok = (cond.mode == M::If || cond.mode == M::IfNot) ? boolish
                            : (cond.mode == M::Greater || cond.mode == M::Less) ? !boolish
                                                                                : type == T::Int;
            if (!ok) throw fail(cat() + ".mode", "does not fit parameter '" + cond.parameter + "'");
        }
    }
}

}  // namespace engine
