#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/core/Component.h"

namespace engine {

// The methods that clip events may call, by name, per component type:
//     AnimationEvents::Register<PlayerAnimationEventController>("FireAttackEvent",
//                                                               &PlayerAnimationEventController::FireAttackEvent);
// A method takes nothing, or the event's float, int or string parameter. Registration belongs
// to start-up (next to the scene type registrations); a registered base type receives the
// events of its derived types too.
class AnimationEvents {
public:
    using Invoker = std::function<void(Component&, const AnimationClipEvent&)>;
    using Matcher = bool (*)(Component&);

    template <class T, class R>
    static void Register(std::string name, R (T::*method)()) {
        Add<T>(std::move(name), [method](T& t, const AnimationClipEvent&) { (t.*method)(); });
    }
    template <class T, class R>
    static void Register(std::string name, R (T::*method)(float)) {
        Add<T>(std::move(name), [method](T& t, const AnimationClipEvent& e) { (t.*method)(e.floatParameter); });
    }
    template <class T, class R>
    static void Register(std::string name, R (T::*method)(int)) {
        Add<T>(std::move(name), [method](T& t, const AnimationClipEvent& e) { (t.*method)(e.intParameter); });
    }
    template <class T, class R>
    static void Register(std::string name, R (T::*method)(const std::string&)) {
        Add<T>(std::move(name), [method](T& t, const AnimationClipEvent& e) { (t.*method)(e.stringParameter); });
    }

    // Calls the named method on every enabled component of the object that has it, in
    // component order; each call is guarded. Returns how many were called.
    static int Dispatch(Object& object, const AnimationClipEvent& event);
    static bool Has(std::string_view name);
    // Tests only: forget every registration.
    static void ClearForTests();

private:
    struct Entry {
        Matcher matches;  // also the registering type's identity, so re-registering replaces
        Invoker invoke;
    };

    // One function per type, so its address identifies the type.
    template <class T>
    static bool IsA(Component& c) {
        return dynamic_cast<T*>(&c) != nullptr;
    }

    template <class T, class F>
    static void Add(std::string name, F call) {
        static_assert(std::is_base_of_v<Component, T>, "clip events call methods of components");
        Invoker invoker = [call](Component& c, const AnimationClipEvent& e) { call(*dynamic_cast<T*>(&c), e); };
        AddEntry(std::move(name), &IsA<T>, std::move(invoker));
    }
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>()(s); }
    };
    using TableType = std::unordered_map<std::string, std::vector<Entry>, NameHash, std::equal_to<>>;

    static void AddEntry(std::string name, Matcher matches, Invoker invoker);
    static TableType& Table();
};

}  // namespace engine
