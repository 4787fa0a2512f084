/*
 * Wraps a copyable callable of any type behind one fixed signature. The converting constructor
 * builds the callable in the buffer or on the heap and records a pointer to a constant table of
 * functions for its type; calls, copies, moves and destruction then go through that table. A null
 * table pointer means empty, and a non-null one means the buffer holds a live callable or the
 * address of one it owns, so the pointer and the buffer must change together.
 */
#pragma once

#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <class Signature>
class Function;

// A callable like std::function that keeps small callables in place: a lambda capturing a few
// weak handles, numbers or pointers (up to kInlineSize bytes) makes no heap allocation, where
// std::function allocates for anything that is not trivially copyable. Larger callables go to the
// heap as before. Copyable; an empty one tests false.
template <class R, class... Args>
class Function<R(Args...)> {
public:
    static constexpr std::size_t kInlineSize = 64;

    Function() noexcept = default;
    Function(std::nullptr_t) noexcept {}

    // Function itself is ruled out so that copying a non-const Function picks the copy
    // constructor; this template would otherwise match better and wrap one Function inside
    // another.
    template <class F, class D = std::decay_t<F>,
              class = std::enable_if_t<!std::is_same_v<D, Function> && std::is_invocable_r_v<R, D&, Args...>>>
    Function(F&& f) {
        static_assert(std::is_copy_constructible_v<D>, "a callback is copied like std::function's");
        if constexpr (std::is_constructible_v<bool, const D&>) {
            if (!static_cast<bool>(f)) return;  // an empty std::function or a null function pointer
        }
        if constexpr (kFitsInline<D>) {
            ::new (static_cast<void*>(_storage)) D(std::forward<F>(f));
        } else {
            HeapSlot() = new D(std::forward<F>(f));
        }
        _ops = &kOps<D>;
    }

    Function(const Function& o) {
        if (o._ops) {
            o._ops->copy(_storage, o._storage);
            _ops = o._ops;
        }
    }
    Function(Function&& o) noexcept {
        if (o._ops) {
            o._ops->move(_storage, o._storage);
            _ops = std::exchange(o._ops, nullptr);
        }
    }
    Function& operator=(const Function& o) {
        if (this != &o) {
            // Copying may throw, so it is done aside first; this object keeps its old callable
            // until the move, which cannot throw.
            Function copy(o);
            *this = std::move(copy);
        }
        return *this;
    }
    Function& operator=(Function&& o) noexcept {
        // Reset destroys the callable held here, so a self-move would lose it without this test.
        if (this != &o) {
            Reset();
            if (o._ops) {
                o._ops->move(_storage, o._storage);
                _ops = std::exchange(o._ops, nullptr);
            }
        }
        return *this;
    }
    Function& operator=(std::nullptr_t) noexcept {
        Reset();
        return *this;
    }
    template <class F, class D = std::decay_t<F>,
              class = std::enable_if_t<!std::is_same_v<D, Function> && std::is_invocable_r_v<R, D&, Args...>>>
    Function& operator=(F&& f) {
        *this = Function(std::forward<F>(f));
        return *this;
    }
    ~Function() { Reset(); }

    explicit operator bool() const noexcept { return _ops != nullptr; }

    // Const covers the wrapper only: a mutable lambda can change its own captures through a const
    // Function.
    R operator()(Args... args) const {
        if (!_ops) throw std::bad_function_call();
        return _ops->call(const_cast<unsigned char*>(_storage), std::forward<Args>(args)...);
    }

private:
    struct Ops {
        R (*call)(void* self, Args&&... args);
        void (*copy)(void* to, const void* from);
        void (*move)(void* to, void* from) noexcept;  // leaves `from` destroyed
        void (*destroy)(void* self) noexcept;
    };

    // The move must not throw because the table's move is noexcept. A 64-byte lambda that meets
    // this stays in place; a 72-byte one goes to the heap and the buffer holds just its address.
    template <class D>
    static constexpr bool kFitsInline = sizeof(D) <= kInlineSize && alignof(D) <= alignof(std::max_align_t) &&
                                        std::is_nothrow_move_constructible_v<D>;

    template <class D>
    static D& Target(void* self) {
        if constexpr (kFitsInline<D>) {
            return *std::launder(static_cast<D*>(self));
        } else {
            return **static_cast<D**>(self);
        }
    }

    template <class D>
    static constexpr Ops kOps{
        [](void* self, Args&&... args) -> R { return std::invoke(Target<D>(self), std::forward<Args>(args)...); },
        [](void* to, const void* from) {
            const D& source = Target<D>(const_cast<void*>(from));
            if constexpr (kFitsInline<D>) {
                ::new (to) D(source);
            } else {
                *static_cast<D**>(to) = new D(source);
            }
        },
        [](void* to, void* from) noexcept {
            if constexpr (kFitsInline<D>) {
                D& source = Target<D>(from);
                ::new (to) D(std::move(source));
                // A moved-from object still needs its destructor. The caller then nulls the
                // source's table pointer, so it is not destroyed twice; on the heap branch only
                // the address changes hands.
                source.~D();
            } else {
                *static_cast<D**>(to) = *static_cast<D**>(from);
            }
        },
        [](void* self) noexcept {
            if constexpr (kFitsInline<D>) {
                Target<D>(self).~D();
            } else {
                delete *static_cast<D**>(self);
            }
        },
    };

    void*& HeapSlot() { return *reinterpret_cast<void**>(_storage); }

    void Reset() noexcept {
        // The table pointer is cleared before the destructor runs, so the object already tests
        // empty during it.
        if (_ops) std::exchange(_ops, nullptr)->destroy(_storage);
    }

    alignas(std::max_align_t) unsigned char _storage[kInlineSize];
    const Ops* _ops = nullptr;
};

}  // namespace engine
