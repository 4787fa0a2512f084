#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/core/Component.h"

namespace engine {

// Runs an animator controller on its object: parameters, the current state and its clip time,
// transitions, and clip events (which call registered methods on the object's components, see
// AnimationEvents). Steps in the animation phase, in game time unless told to use real time.
// While its object is inactive it does not advance; its state and parameters are kept.
//
// Per step: the first transition whose conditions hold (any-state transitions first, then the
// current state's, in authored order) switches the state at once, consuming the triggers it
// tested; then the state's time advances by delta x speed, and every clip event passed fires,
// once per pass when a looping clip wraps several times in one step. Events at time 0 fire on
// the first step in a state.
class Animator : public Component {
public:
    // A looping clip may wrap at most this many times in one step; beyond that, time jumps.
    static constexpr int kMaxLoopsPerStep = 1000;

    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

    // Null detaches. A controller that fails validation is refused with an error naming it.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* Controller() const { return _controller.get(); }

    void SetBool(std::string_view name, bool value);
    void SetFloat(std::string_view name, float value);
    void SetInteger(std::string_view name, int value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool GetBool(std::string_view name) const;  // also a trigger's pending state
    float GetFloat(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    // Empty when there is no controller.
    const std::string& CurrentStateName() const;
    bool IsInState(std::string_view stateName) const;
    // Time in the state over the clip length: 2.5 is halfway through the third loop.
    double NormalizedTime() const { return _norm; }
    // Jumps to a state at a normalized time; false (with a warning) for an unknown state.
    bool Play(std::string_view stateName, double normalizedTime = 0);

    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }
    bool UsesRealTime() const { return _useRealTime; }
    void SetUseRealTime(bool on) { _useRealTime = on; }

    // One step (the animation system calls it).
    void Advance(float dt);

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("controller", _controllerName);
        ar.Field("speed", _speed);
        ar.Field("useRealTime", _useRealTime);
    }
    // Finds the controller and builds the tables it needs when the animator is built, so that a
    // pooled copy's first enable (in the middle of a level) makes nothing. It takes the controller
    // at that enable, as before.
    void OnAfterLoad();

private:
    struct Value {
        float f = 0;
        int i = 0;
        bool b = false;
    };
    struct Condition {
        int parameter;
        AnimatorConditionMode mode;
        float threshold;
    };
    struct Transition {
        int to;
        std::vector<Condition> conditions;
        bool hasExitTime;
        double exitTime;
        bool canTransitionToSelf;
    };
    struct StateInfo {
        int speedParameter = -1;
        std::vector<int> eventOrder;  // clip events by time
        std::vector<Transition> transitions;
    };

    void ResolveController();
    void BuildTables(const AnimatorController& c);
    int Parameter(std::string_view name, AnimatorParameterType type, const char* op) const;
    void Warn(std::string_view key, const std::string& text) const;
    bool ConditionsHold(const Transition& t) const;
    bool ExitTimeReached(const Transition& t) const;
    bool TryTransitions();
    void EnterState(int state, double normalizedTime);
    void FireEvents(double from, double to, bool includeFrom);

    std::string _controllerName;
    float _speed = 1;
    bool _useRealTime = false;

    std::shared_ptr<const AnimatorController> _controller;
    bool _resolved = false;
    std::shared_ptr<const AnimatorController> _prepared;  // tables built for it, not yet taken
    std::vector<Value> _values;
    std::vector<StateInfo> _states;
    std::vector<Transition> _anyTransitions;
    int _state = -1;
    double _norm = 0;       // normalized time now
    double _lastFrom = 0;   // start of the last advance, for exit times
    bool _lastFromClosed = true;
    bool _fresh = true;     // no advance yet in this state
    std::uint64_t _epoch = 0;  // changes with every state entry and controller
    mutable std::vector<std::string> _warned;
};

}  // namespace engine
