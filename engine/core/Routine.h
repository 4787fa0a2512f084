#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <source_location>
#include <string_view>
#include <utility>

namespace engine {

// What a routine hands the scheduler at each yield. Each yield starts its duration afresh, so one
// wait object may be yielded again and again.
class Wait {
public:
    enum class Kind : std::uint8_t { NextFrame, GameSeconds, RealSeconds, EndOfFrame, Until, Nested };

    Wait() = default;
    Wait(const Wait& o) : _kind(o._kind), _seconds(o._seconds), _condition(o._condition), _invert(o._invert) {
        // A nested routine has a single owner; copies of a nested wait are plain next-frame waits.
        if (_kind == Kind::Nested) _kind = Kind::NextFrame;
    }
    Wait(Wait&& o) noexcept
        : _kind(o._kind),
          _seconds(o._seconds),
          _condition(std::move(o._condition)),
          _invert(o._invert),
          _nested(std::exchange(o._nested, nullptr)) {}
    Wait& operator=(Wait o) noexcept {
        Swap(o);
        return *this;
    }
    ~Wait() {
        if (_nested) _nested.destroy();
    }

    static Wait NextFrame() { return Wait(Kind::NextFrame); }
    static Wait GameSeconds(double seconds) { return Wait(Kind::GameSeconds, seconds); }
    static Wait RealSeconds(double seconds) { return Wait(Kind::RealSeconds, seconds); }
    static Wait EndOfFrame() { return Wait(Kind::EndOfFrame); }
    static Wait Until(std::function<bool()> condition, bool invert = false) {
        Wait w(Kind::Until);
        w._condition = std::move(condition);
        w._invert = invert;
        return w;
    }
    static Wait Nested(std::coroutine_handle<> routine) {
        Wait w(Kind::Nested);
        w._nested = routine;
        return w;
    }

    Kind GetKind() const { return _kind; }
    double Seconds() const { return _seconds; }
    bool ConditionMet() const {
        const bool v = _condition ? _condition() : true;
        return _invert ? !v : v;
    }
    std::coroutine_handle<> ReleaseNested() { return std::exchange(_nested, nullptr); }

private:
    explicit Wait(Kind k, double s = 0) : _kind(k), _seconds(s) {}
    void Swap(Wait& o) noexcept {
        std::swap(_kind, o._kind);
        std::swap(_seconds, o._seconds);
        std::swap(_condition, o._condition);
        std::swap(_invert, o._invert);
        std::swap(_nested, o._nested);
    }

    Kind _kind = Kind::NextFrame;
    double _seconds = 0;
    std::function<bool()> _condition;
    bool _invert = false;
    std::coroutine_handle<> _nested;
};

inline Wait NextFrame() { return Wait::NextFrame(); }
inline Wait WaitSeconds(double seconds) { return Wait::GameSeconds(seconds); }
inline Wait WaitRealSeconds(double seconds) { return Wait::RealSeconds(seconds); }
inline Wait EndOfFrame() { return Wait::EndOfFrame(); }
inline Wait WaitUntil(std::function<bool()> condition) { return Wait::Until(std::move(condition)); }
inline Wait WaitWhile(std::function<bool()> condition) { return Wait::Until(std::move(condition), true); }

// A frame-stepped routine: a C++20 coroutine that co_yields waits (or another routine, which runs
// to its end before this one goes on). Build a wait whose condition is a capturing lambda in a
// named local first (`auto w = WaitUntil([self] {...}); co_yield std::move(w);`): GCC 12 destroys
// a capturing lambda twice when it is a temporary of the co_yield expression itself. It carries a
// stable name: the declaring class and the function, taken from the coroutine's own signature.
namespace detail {
// Coroutine frames of routines come from here: a frame given back is kept for the next routine of
// its size class, so routines started and finished frame after frame make no heap allocation once
// the peak has been reached. Main thread only, as routines are.
void* AllocateRoutineFrame(std::size_t size);
void FreeRoutineFrame(void* frame, std::size_t size) noexcept;
// Fills the free frames of every size class up to `maxSize` bytes to `perClass` frames, so that
// the first routines of a level find frames ready.
void ReserveRoutineFrames(std::size_t perClass, std::size_t maxSize);
}  // namespace detail

class Routine {
public:
    struct promise_type {
        static void* operator new(std::size_t size) { return detail::AllocateRoutineFrame(size); }
        static void operator delete(void* frame, std::size_t size) noexcept { detail::FreeRoutineFrame(frame, size); }

        explicit promise_type(std::source_location where = std::source_location::current())
            : signature(where.function_name()) {}
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        std::suspend_always yield_value(Wait wait) {
            current = std::move(wait);
            return {};
        }
        std::suspend_always yield_value(Routine&& nested) {
            current = Wait::Nested(nested.Release());
            return {};
        }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        Wait current;
        const char* signature;
        std::exception_ptr error;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : _h(std::exchange(o._h, nullptr)) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (_h) _h.destroy();
            _h = std::exchange(o._h, nullptr);
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (_h) _h.destroy();
    }

    bool Valid() const { return static_cast<bool>(_h); }
    bool Done() const { return !_h || _h.done(); }

    // "Ns::Class::Function", "Class" and "Function" of the coroutine that made this routine.
    std::string_view Name() const { return _h ? QualifiedName(_h.promise().signature) : std::string_view(); }
    std::string_view DeclaringClass() const { return _h ? DeclaringClassOf(_h.promise().signature) : std::string_view(); }
    std::string_view FunctionName() const { return _h ? FunctionNameOf(_h.promise().signature) : std::string_view(); }

    // Hand stepping, for wrappers that pass the inner routine's waits on: runs the routine to its
    // next wait. False once it has ended. A step that throws rethrows here.
    bool MoveNext();
    // The wait handed out by the last step (moved out: a nested routine has one owner).
    Wait TakeCurrent() { return _h ? std::move(_h.promise().current) : Wait(); }

    Handle Release() { return std::exchange(_h, nullptr); }
    static Routine Adopt(Handle h) { return Routine(h); }

    static std::string_view QualifiedName(const char* signature);
    static std::string_view DeclaringClassOf(const char* signature);
    static std::string_view FunctionNameOf(const char* signature);

private:
    explicit Routine(Handle h) : _h(h) {}
    Handle _h;
};

// Identifies one started routine for stopping it; stopping one that has ended does nothing.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(RoutineHandle a, RoutineHandle b) { return a.id == b.id; }
};

}  // namespace engine
