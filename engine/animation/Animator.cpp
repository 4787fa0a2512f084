/*
 * Runs a state machine described by a shared, read-only controller and fires the events of the
 * current state's clip. The controller's names are turned into index tables once; parameter calls
 * then write values that the transitions test. Each Advance tries transitions, moves the
 * normalized time and fires the events it passed. Handlers may call back into the animator, so
 * every state or controller change raises _epoch, which tells a running event loop to stop.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/AnimationEvents.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// CurrentStateName returns a reference, so it needs a lasting empty string for the case of no
// state.
const std::string kNoState;
}  // namespace

void Animator::OnEnabled() {
    ResolveController();
    GetWorld().GetSystem<AnimationSystem>().Add(this);
}

void Animator::OnDisabled() {
    if (auto* s = GetWorld().FindSystem<AnimationSystem>()) s->Remove(this);
}

void Animator::OnDestroyed() {
    // Remove ignores an animator that is no longer listed, so this may follow OnDisabled.
    if (auto* s = GetWorld().FindSystem<AnimationSystem>()) s->Remove(this);
}

// Does the lookup, validation and table building ahead of the enable, without entering a state.
// The result waits in _prepared for SetController to adopt. Failures stay silent here because
// ResolveController repeats the attempt and reports them.
void Animator::OnAfterLoad() {
    if (!Attached() || _resolved || _controller || _controllerName.empty()) return;
    auto controller = GetWorld().GetSystem<AnimationSystem>().FindController(_controllerName);
    if (!controller) return;  // reported at the enable
    try {
        controller->Validate();
    } catch (const AnimatorControllerError&) {
        return;  // likewise
    }
    BuildTables(*controller);
    _prepared = std::move(controller);
}

void Animator::ResolveController() {
    if (_resolved || _controller || _controllerName.empty()) return;
    // Set before the lookup, so a missing controller is searched for and reported once, not on
    // every Play or enable. SetController can still supply one later.
    _resolved = true;
    auto controller = _prepared ? _prepared : GetWorld().GetSystem<AnimationSystem>().FindController(_controllerName);
    if (!controller) {
        Log::Warning(ToString() + ": animator controller '" + _controllerName + "' was not found");
        return;
    }
    SetController(std::move(controller));
}

// A null or invalid controller leaves the animator without one: the tables are empty and _state is
// -1, which makes Advance return at once.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    _resolved = true;
    if (controller) {
        try {
            controller->Validate();
        } catch (const AnimatorControllerError& e) {
            Log::Error(ToString() + ": " + e.what());
            controller.reset();
        }
    }
    _controller = std::move(controller);
    // Must be compared before _prepared is reset. When they match, the tables already belong to
    // this controller and are kept.
    const bool prepared = _controller && _controller == _prepared;
    _prepared.reset();
    if (!prepared) {
        _values.clear();
        _states.clear();
        _anyTransitions.clear();
    }
    _state = -1;
    // Raised even when no controller follows, so an event loop that is under way stops.
    ++_epoch;
    if (!_controller) return;
    const AnimatorController& c = *_controller;
    _controllerName = c.name;
    if (!prepared) BuildTables(c);
    EnterState(c.DefaultStateIndex(), 0);
}

// The tables run parallel to the controller: _values[i] belongs to parameters[i] and _states[s] to
// states[s]. Both must be rebuilt whenever the controller changes.
void Animator::BuildTables(const AnimatorController& c) {
    _values.clear();
    _states.clear();
    _anyTransitions.clear();
    _values.resize(c.parameters.size());
    for (std::size_t i = 0; i < c.parameters.size(); ++i) {
        _values[i].f = c.parameters[i].defaultFloat;
        _values[i].i = c.parameters[i].defaultInt;
        // Only a Bool takes its default; a trigger starts unset.
        _values[i].b = c.parameters[i].type == AnimatorParameterType::Bool && c.parameters[i].defaultBool;
    }
    // Names resolved once, so a step compares no strings.
    _states.resize(c.states.size());
    for (std::size_t s = 0; s < c.states.size(); ++s) {
        const AnimatorState& st = c.states[s];
        StateInfo& info = _states[s];
        // -1 means that no parameter scales the speed.
        info.speedParameter = st.speedParameter.empty() ? -1 : c.FindParameter(st.speedParameter);
        info.eventOrder.resize(st.clip.events.size());
        for (std::size_t e = 0; e < info.eventOrder.size(); ++e) info.eventOrder[e] = static_cast<int>(e);
        // Sorts indices, since the clip itself is const. Equal times keep their authored order:
        // events at 0.5, 0.2 and 0.5 give 1, 0, 2.
        std::stable_sort(info.eventOrder.begin(), info.eventOrder.end(),
                         [&](int a, int b) { return st.clip.events[static_cast<std::size_t>(a)].time < st.clip.events[static_cast<std::size_t>(b)].time; });
    }
    for (const AnimatorTransition& t : c.transitions) {
        Transition r;
        r.to = c.FindState(t.to);
        r.hasExitTime = t.hasExitTime;
        // A negative, NaN or infinite exit time becomes 0.
        r.exitTime = std::isfinite(t.exitTime) && t.exitTime > 0 ? t.exitTime : 0.0;
        r.canTransitionToSelf = t.canTransitionToSelf;
        for (const AnimatorCondition& cond : t.conditions) r.conditions.push_back({c.FindParameter(cond.parameter), cond.mode, cond.threshold});
        if (t.fromAnyState) _anyTransitions.push_back(std::move(r));
        else _states[static_cast<std::size_t>(c.FindState(t.from))].transitions.push_back(std::move(r));
    }
}

void Animator::Warn(std::string_view key, const std::string& text) const {
    // Once per name: game code sets parameters every frame.
    if (std::find(_warned.begin(), _warned.end(), key) != _warned.end()) return;
    // Memory is capped at 64 names; a further name is logged on each call.
    if (_warned.size() < 64) _warned.emplace_back(key);
    Log::Warning(ToString() + ": " + text);
}

// Returns the index into _values, or -1 after a warning, which setters take as "do nothing" and
// getters as false or 0. The type is the one the caller wants: GetBool and SetBool accept a
// trigger, but SetTrigger refuses a plain bool.
int Animator::Parameter(std::string_view name, AnimatorParameterType type, const char* op) const {
    if (!_controller) {
        Warn("", "animator has no controller");
        return -1;
    }
    const int i = _controller->FindParameter(name);
    if (i < 0) {
        Warn(name, "parameter '" + std::string(name) + "' does not exist");
        return -1;
    }
    const auto actual = _controller->parameters[static_cast<std::size_t>(i)].type;
    const bool boolish = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
    const bool actualBoolish = actual == AnimatorParameterType::Bool || actual == AnimatorParameterType::Trigger;
    // Bools and triggers read alike; floats and ints do not mix with either.
    if (actual != type && !(boolish && actualBoolish && type == AnimatorParameterType::Bool)) {
        Warn(name, std::string(op) + " on parameter '" + std::string(name) + "' of another type");
        return -1;
    }
    return i;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (const int i = Parameter(name, AnimatorParameterType::Bool, "SetBool"); i >= 0) _values[static_cast<std::size_t>(i)].b = value;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (const int i = Parameter(name, AnimatorParameterType::Float, "SetFloat"); i >= 0) _values[static_cast<std::size_t>(i)].f = value;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (const int i = Parameter(name, AnimatorParameterType::Int, "SetInteger"); i >= 0) _values[static_cast<std::size_t>(i)].i = value;
}
void Animator::SetTrigger(std::string_view name) {
    if (const int i = Parameter(name, AnimatorParameterType::Trigger, "SetTrigger"); i >= 0) _values[static_cast<std::size_t>(i)].b = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (const int i = Parameter(name, AnimatorParameterType::Trigger, "ResetTrigger"); i >= 0) _values[static_cast<std::size_t>(i)].b = false;
}
bool Animator::GetBool(std::string_view name) const {
    const int i = Parameter(name, AnimatorParameterType::Bool, "GetBool");
    return i >= 0 && _values[static_cast<std::size_t>(i)].b;
}
float Animator::GetFloat(std::string_view name) const {
    const int i = Parameter(name, AnimatorParameterType::Float, "GetFloat");
    return i >= 0 ? _values[static_cast<std::size_t>(i)].f : 0.0f;
}
int Animator::GetInteger(std::string_view name) const {
    const int i = Parameter(name, AnimatorParameterType::Int, "GetInteger");
    return i >= 0 ? _values[static_cast<std::size_t>(i)].i : 0;
}
bool Animator::HasParameter(std::string_view name) const { return _controller && _controller->FindParameter(name) >= 0; }

const std::string& Animator::CurrentStateName() const {
    if (!_controller || _state < 0) return kNoState;
    return _controller->states[static_cast<std::size_t>(_state)].name;
}

// Without the state test, an empty name would match kNoState.
bool Animator::IsInState(std::string_view stateName) const { return _state >= 0 && CurrentStateName() == stateName; }

// Resolves the controller first, so it works before the animator is enabled. No event fires here;
// the next Advance starts from the given time.
bool Animator::Play(std::string_view stateName, double normalizedTime) {
    ResolveController();
    const int s = _controller ? _controller->FindState(stateName) : -1;
    if (s < 0) {
        Warn(stateName, "Play: no state '" + std::string(stateName) + "'");
        return false;
    }
    EnterState(s, std::isfinite(normalizedTime) && normalizedTime > 0 ? normalizedTime : 0.0);
    return true;
}

// Starts a new time window that includes its first point, so an event exactly at the entry time
// fires on the next advance. Entering the same state again also raises _epoch.
void Animator::EnterState(int state, double normalizedTime) {
    _state = state;
    _norm = normalizedTime;
    _lastFrom = normalizedTime;
    _lastFromClosed = true;
    _fresh = true;
    ++_epoch;
}

// All conditions must hold, and an empty list holds. Equals and NotEqual read the int value
// against the rounded threshold: 2.6 compares as 3.
bool Animator::ConditionsHold(const Transition& t) const {
    for (const Condition& c : t.conditions) {
        const Value& v = _values[static_cast<std::size_t>(c.parameter)];
        const bool isInt = _controller->parameters[static_cast<std::size_t>(c.parameter)].type == AnimatorParameterType::Int;
        const float number = isInt ? static_cast<float>(v.i) : v.f;
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::If: ok = v.b; break;
            case AnimatorConditionMode::IfNot: ok = !v.b; break;
            case AnimatorConditionMode::Greater: ok = number > c.threshold; break;
            case AnimatorConditionMode::Less: ok = number < c.threshold; break;
            case AnimatorConditionMode::Equals: ok = v.i == static_cast<int>(std::lround(c.threshold)); break;
            case AnimatorConditionMode::NotEqual: ok = v.i != static_cast<int>(std::lround(c.threshold)); break;
        }
        if (!ok) return false;
    }
    return true;
}

bool Animator::ExitTimeReached(const Transition& t) const {
    if (!t.hasExitTime) return true;
    const AnimatorState& st = _controller->states[static_cast<std::size_t>(_state)];
    const double e = t.exitTime;
    // Without looping the time only grows, so an exit point once passed stays reached.
    if (!st.clip.loop || st.clip.length <= 0) return _norm >= e;
    // Looping: the exit point recurs at e, e + 1, ...; it must lie in the last advance.
    if (_fresh || _norm < e) return false;
    // Starts at the last exit point at or before _lastFrom and moves on from there. With e = 0.75
    // and an advance from 1.7 to 1.8, k starts at 0; 0.75 is behind, then 1.75 lies inside and the
    // exit is taken.
    double k = std::floor(_lastFrom - e);
    if (k < 0) k = 0;
    for (int guard = 0; guard < 3; ++guard, k += 1) {
        const double point = e + k;
        const bool afterFrom = _lastFromClosed ? point >= _lastFrom : point > _lastFrom;
        if (afterFrom) return point <= _norm;
    }
    return false;
}

bool Animator::TryTransitions() {
    auto attempt = [&](const Transition& t) {
        if (t.to == _state && !t.canTransitionToSelf) return false;
        // Both tests come before triggers are cleared, so a trigger set ahead of the exit time
        // stays set until the transition happens.
        if (!ConditionsHold(t) || !ExitTimeReached(t)) return false;
        // Triggers are used up by the transition that tested them.
        for (const Condition& c : t.conditions)
            if (_controller->parameters[static_cast<std::size_t>(c.parameter)].type == AnimatorParameterType::Trigger)
                _values[static_cast<std::size_t>(c.parameter)].b = false;
        EnterState(t.to, 0);
        return true;
    };
    // Transitions from any state go first, then the current state's own, in authored order. The
    // first that passes wins, and at most one is taken per call.
    for (const Transition& t : _anyTransitions)
        if (attempt(t)) return true;
    for (const Transition& t : _states[static_cast<std::size_t>(_state)].transitions)
        if (attempt(t)) return true;
    return false;
}

void Animator::Advance(float dt) {
    if (!_controller || _state < 0) return;
    const auto keep = _controller;  // an event handler may swap the controller
    // Runs before time moves, so an exit point passed in this call takes effect in the next, and a
    // newly entered state already advances in this one.
    TryTransitions();
    const AnimatorState& st = _controller->states[static_cast<std::size_t>(_state)];
    const StateInfo& info = _states[static_cast<std::size_t>(_state)];
    double speed = static_cast<double>(st.speed) * _speed;
    if (info.speedParameter >= 0) speed *= _values[static_cast<std::size_t>(info.speedParameter)].f;
    // Clips don't play backwards: a negative or non-finite speed holds the time still.
    if (!std::isfinite(speed) || speed < 0) speed = 0;
    const double step = std::isfinite(dt) && dt > 0 ? static_cast<double>(dt) * speed : 0.0;

    const double from = _norm;
    // Read before _fresh is cleared below; it decides whether the window includes its start.
    const bool closed = _fresh;
    if (st.clip.length > 0) {
        // Normalized time counts whole loops: with a length of 2, a step of 0.5 adds 0.25, so 1.9
        // becomes 2.15, early in the third loop.
        double advance = step / st.clip.length;
        // Bounds the number of loops FireEvents walks through after a very long step.
        if (st.clip.loop && advance > kMaxLoopsPerStep) advance = kMaxLoopsPerStep;
        _norm = from + advance;
    } else {
        _norm = std::max(from, 1.0);  // a clip of no length is over at once
    }
    _lastFrom = from;
    _lastFromClosed = closed;
    _fresh = false;
    if (!st.clip.events.empty()) FireEvents(from, _norm, closed);
}

void Animator::FireEvents(double from, double to, bool includeFrom) {
    const std::uint64_t epoch = _epoch;
    const int state = _state;
    const AnimatorState& st = _controller->states[static_cast<std::size_t>(state)];
    const std::vector<int>& order = _states[static_cast<std::size_t>(state)].eventOrder;
    const double length = st.clip.length;
    // The start is normally left out and the end included, so an event on the border of two steps
    // fires once.
    auto inWindow = [&](double t) { return (includeFrom ? t >= from : t > from) && t <= to; };
    // A handler may deactivate or destroy the object, change the state or the controller:
    // the rest of this step's events then no longer apply.
    auto stillRunning = [&] { return _epoch == epoch && IsActiveAndEnabled() && !GetObject().IsDestroying(); };

    // Loops touched by the window. From 1.9 to 2.15 that is 1 and 2: an event at 0.1 of a clip of
    // length 2 lies at 1.05, which is skipped, and at 2.05, which fires.
    const double firstLoop = st.clip.loop && length > 0 ? std::floor(from) : 0;
    const double lastLoop = st.clip.loop && length > 0 ? std::floor(to) : 0;
    for (double k = firstLoop; k <= lastLoop; k += 1) {
        for (int index : order) {
            const AnimationClipEvent& ev = st.clip.events[static_cast<std::size_t>(index)];
            const double at = k + (length > 0 ? ev.time / length : 0.0);
            if (!inWindow(at)) continue;
            if (AnimationEvents::Dispatch(GetObject(), ev) == 0)
                Warn(ev.functionName, "clip event '" + ev.functionName + "' of state '" + st.name + "' has no receiver");
            // Must come before the next pass: a controller swap rebuilds _states, which holds the
            // order list. The clip itself stays alive because Advance keeps the old controller.
            if (!stillRunning()) return;
        }
    }
}

}  // namespace engine
