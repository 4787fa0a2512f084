#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AnimatorParameterType : int { Float = 0, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("name", name);
        ar.Field("type", type);
        ar.Field("defaultFloat", defaultFloat);
        ar.Field("defaultInt", defaultInt);
        ar.Field("defaultBool", defaultBool);
    }
};

// A method called by name on the object's components when the clip reaches `time` seconds.
struct AnimationClipEvent {
    float time = 0;
    std::string functionName;
    float floatParameter = 0;
    int intParameter = 0;
    std::string stringParameter;

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("time", time);
        ar.Field("functionName", functionName);
        ar.Field("floatParameter", floatParameter);
        ar.Field("intParameter", intParameter);
        ar.Field("stringParameter", stringParameter);
    }
};

struct AnimationClip {
    std::string name;
    float length = 1;  // seconds
    bool loop = true;
    std::vector<AnimationClipEvent> events;

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("name", name);
        ar.Field("length", length);
        ar.Field("loop", loop);
        ar.Field("events", events);
    }
};

struct AnimatorState {
    std::string name;
    AnimationClip clip;
    float speed = 1;
    // When set, the state's speed is multiplied by this float parameter.
    std::string speedParameter;

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("name", name);
        ar.Field("clip", clip);
        ar.Field("speed", speed);
        ar.Field("speedParameter", speedParameter);
    }
};

enum class AnimatorConditionMode : int { If = 0, IfNot, Greater, Less, Equals, NotEqual };

// If / IfNot test a bool or trigger; Greater / Less test a float or int; Equals / NotEqual an int.
struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0;

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("mode", mode);
        ar.Field("parameter", parameter);
        ar.Field("threshold", threshold);
    }
};

// From a state (or from any state) to another when every condition holds and, with an exit
// time, once the state's normalized time reaches it (on a looping state: each time it passes
// exitTime + n). Transitions switch at once; the duration is kept for the presenter's blend.
struct AnimatorTransition {
    std::string from;  // ignored when fromAnyState
    bool fromAnyState = false;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;
    float duration = 0;
    bool canTransitionToSelf = true;  // for any-state transitions

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("from", from);
        ar.Field("fromAnyState", fromAnyState);
        ar.Field("to", to);
        ar.Field("conditions", conditions);
        ar.Field("hasExitTime", hasExitTime);
        ar.Field("exitTime", exitTime);
        ar.Field("duration", duration);
        ar.Field("canTransitionToSelf", canTransitionToSelf);
    }
};

// A controller that names something it does not define; the message names the controller and
// the field.
class AnimatorControllerError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The state machine an animator runs (one layer): parameters, states with their clips and
// transitions. A data asset, shared by every animator that uses it.
struct AnimatorController {
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::string defaultState;  // the first state when empty
    std::vector<AnimatorTransition> transitions;

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("name", name);
        ar.Field("parameters", parameters);
        ar.Field("states", states);
        ar.Field("defaultState", defaultState);
        ar.Field("transitions", transitions);
    }

    int FindState(std::string_view stateName) const;
    int FindParameter(std::string_view parameterName) const;
    int DefaultStateIndex() const;
    // Throws AnimatorControllerError for: no states, duplicate names, a transition or speed
    // parameter naming a missing state or parameter, a condition that does not fit its
    // parameter's type, a clip of negative or non-finite length or an event outside its clip.
    void Validate() const;
};

}  // namespace engine
