#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Anchor.h"
#include "engine/core/Component.h"  // interface pointers are cast to their component

namespace engine {

class Component;

namespace detail {

// Every event links itself into one list so that tests can drop all handlers between cases.
class EventBase {
public:
    EventBase();
    EventBase(const EventBase&) = delete;
    EventBase& operator=(const EventBase&) = delete;
    virtual ~EventBase();
    virtual void Clear() = 0;
    virtual void RemoveToken(std::uint64_t token) = 0;

    static void ClearAll();

protected:
    // Shared with the subscription tokens, which must know whether the event still exists.
    std::shared_ptr<EventBase*> LifeToken();

private:
    EventBase* _prev = nullptr;
    EventBase* _next = nullptr;
    std::shared_ptr<EventBase*> _life;
};

std::uint64_t NextToken();

template <class C>
Anchor* AnchorFor(C* obj) {
    if constexpr (std::is_base_of_v<Component, C>) {
        return ComponentAnchor(static_cast<Component*>(obj));
    } else if constexpr (std::is_polymorphic_v<C>) {
        // An interface a component implements is tracked like the component.
        return ComponentAnchor(dynamic_cast<Component*>(obj));
    } else {
        return nullptr;
    }
}

}  // namespace detail

// Scoped subscription of a lambda: unsubscribes when it dies. Safe if the event died first.
class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::EventBase*> event, std::uint64_t token) : _event(std::move(event)), _token(token) {}
    Subscription(Subscription&& o) noexcept : _event(std::move(o._event)), _token(std::exchange(o._token, 0)) {}
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            Reset();
            _event = std::move(o._event);
            _token = std::exchange(o._token, 0);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    void Reset() {
        if (_token != 0) {
            if (auto e = _event.lock()) (*e)->RemoveToken(_token);
        }
        _token = 0;
        _event.reset();
    }
    bool Active() const { return _token != 0 && !_event.expired(); }

private:
    std::weak_ptr<detail::EventBase*> _event;
    std::uint64_t _token = 0;
};

// A multicast callback list. Handlers run in subscription order on a snapshot taken at the raise:
// handlers added during a raise don't run in it, removed ones still do. The same handler may be
// added twice; Remove takes out the last matching occurrence by (object, member) identity. A
// handler bound to a component that has been destroyed is skipped and dropped. A handler that
// throws stops the raise and the exception reaches the raiser.
template <class... Args>
class Event final : public detail::EventBase {
    using MethodBits = std::array<unsigned char, 2 * sizeof(void*)>;

    struct Handler {
        const void* object = nullptr;
        MethodBits method{};
        detail::AnchorRef anchor;  // set for component-bound handlers
        bool bound = false;        // true when liveness is tracked through `anchor`
        void (*invoke)(const Handler&, Args...) = nullptr;
        std::shared_ptr<std::function<void(Args...)>> callable;
        std::uint64_t token = 0;
        std::uint64_t removedAt = kLive;  // the removal count when it was taken out

        bool Dead() const { return bound && !anchor.Alive(); }
        bool Removed() const { return removedAt != kLive; }
    };
    static constexpr std::uint64_t kLive = ~std::uint64_t{0};

public:
    Event() = default;
    ~Event() override = default;

    // Member function of an object. Components are tracked weakly; plain objects must remove
    // themselves before they die (or subscribe through a token).
    template <class C, class R, class... P>
    void Add(R (C::*method)(P...), C* object) {
        static_assert(sizeof(method) <= sizeof(MethodBits));
        Handler h;
        h.object = object;
        std::memcpy(h.method.data(), &method, sizeof(method));
        if (detail::Anchor* a = detail::AnchorFor(object)) {
            h.anchor = detail::AnchorRef(a);
            h.bound = true;
        }
        h.invoke = [](const Handler& self, Args... args) {
            R (C::*m)(P...);
            std::memcpy(&m, self.method.data(), sizeof(m));
            (static_cast<C*>(const_cast<void*>(self.object))->*m)(args...);
        };
        Append(std::move(h));
    }

    template <class C, class R, class... P>
    void Remove(R (C::*method)(P...), C* object) {
        MethodBits bits{};
        std::memcpy(bits.data(), &method, sizeof(method));
        RemoveLast([&](const Handler& h) { return h.object == object && h.method == bits && h.token == 0; });
    }

    template <class C, class R, class... P>
    bool Contains(R (C::*method)(P...), C* object) const {
        MethodBits bits{};
        std::memcpy(bits.data(), &method, sizeof(method));
        for (std::size_t i = 0; i < _handlers.size(); ++i) {
            const Handler& h = _handlers[i];
            if (!h.Removed() && h.object == object && h.method == bits && h.token == 0) return true;
        }
        return false;
    }

    // A free function, identified by its address.
    void Add(void (*fn)(Args...)) {
        Handler h;
        h.object = reinterpret_cast<const void*>(fn);
        h.invoke = [](const Handler& self, Args... args) {
            reinterpret_cast<void (*)(Args...)>(const_cast<void*>(self.object))(args...);
        };
        Append(std::move(h));
    }
    void Remove(void (*fn)(Args...)) {
        const void* id = reinterpret_cast<const void*>(fn);
        RemoveLast([&](const Handler& h) { return h.object == id && h.token == 0 && !h.callable; });
    }

    // A callable that lives as long as the returned token.
    [[nodiscard]] Subscription Subscribe(std::function<void(Args...)> fn) {
        Handler h;
        h.callable = std::make_shared<std::function<void(Args...)>>(std::move(fn));
        h.token = detail::NextToken();
        h.invoke = [](const Handler& self, Args... args) { (*self.callable)(args...); };
        const auto token = h.token;
        Append(std::move(h));
        return Subscription(LifeToken(), token);
    }

    // A callable tied to a component: skipped and dropped once the component is destroyed.
    void AddBound(Component* owner, std::function<void(Args...)> fn) {
        Handler h;
        h.object = owner;
        h.callable = std::make_shared<std::function<void(Args...)>>(std::move(fn));
        h.anchor = detail::AnchorRef(detail::ComponentAnchor(owner));
        h.bound = true;
        h.invoke = [](const Handler& self, Args... args) { (*self.callable)(args...); };
        Append(std::move(h));
    }
    // Removes every bound callable of the owner.
    void RemoveBound(Component* owner) {
        for (std::size_t i = 0; i < _handlers.size(); ++i) {
            const Handler& h = _handlers[i];
            if (!h.Removed() && h.object == owner && h.callable && h.token == 0) Take(i);
        }
        Compact();
    }

    void Raise(Args... args) {
        if (_handlers.empty()) return;
        // The handlers there at the start, less those taken out before it: added ones wait for
        // the next raise, ones taken out during it still run.
        const std::size_t count = _handlers.size();
        const std::uint64_t at = _removals;
        RaiseScope scope(*this);
        for (std::size_t i = 0; i < count; ++i) {
            if (_handlers[i].removedAt <= at) continue;
            if (_handlers[i].Dead()) {
                Take(i);
                continue;
            }
            // A copy: a handler that adds to this event may move the list under it.
            const Handler h = _handlers[i];
            h.invoke(h, args...);
        }
    }
    void operator()(Args... args) { Raise(args...); }

    void Clear() override {
        for (std::size_t i = 0; i < _handlers.size(); ++i)
            if (!_handlers[i].Removed()) Take(i);
        Compact();
    }
    std::size_t Count() const {
        std::size_t n = 0;
        for (std::size_t i = 0; i < _handlers.size(); ++i) n += _handlers[i].Removed() || _handlers[i].Dead() ? 0 : 1;
        return n;
    }
    bool Empty() const { return Count() == 0; }

private:
    // Handlers stay in one list that keeps its storage: adding and removing make no heap
    // allocation once it has grown. While a raise runs, removed handlers are only marked (the raise
    // reads the list by index) and leave the list when the outermost raise ends.
    struct RaiseScope {
        explicit RaiseScope(Event& e) : event(e) { ++event._raising; }
        ~RaiseScope() {
            if (--event._raising == 0) event.Compact();
        }
        RaiseScope(const RaiseScope&) = delete;
        RaiseScope& operator=(const RaiseScope&) = delete;
        Event& event;
    };

    void Append(Handler&& h) { _handlers.push_back(std::move(h)); }

    void Take(std::size_t i) {
        _handlers[i].removedAt = ++_removals;
        _needsCompact = true;
    }

    void Compact() {
        if (!_needsCompact || _raising > 0) return;
        _needsCompact = false;
        _handlers.EraseIf([](const Handler& h) { return h.Removed(); });
    }

    template <class Pred>
    void RemoveLast(Pred pred) {
        for (std::size_t i = _handlers.size(); i-- > 0;) {
            if (!_handlers[i].Removed() && pred(_handlers[i])) {
                Take(i);
                Compact();
                return;
            }
        }
    }

    void RemoveToken(std::uint64_t token) override {
        RemoveLast([&](const Handler& h) { return h.token == token; });
    }

    // The first handlers live in the event itself: most instance events have one or two, and a
    // pooled object's first subscription comes in the middle of a level.
    class HandlerList {
    public:
        static constexpr std::size_t kInline = 2;

        std::size_t size() const { return _size; }
        bool empty() const { return _size == 0; }
        Handler& operator[](std::size_t i) { return i < kInline ? _inline[i] : _more[i - kInline]; }
        const Handler& operator[](std::size_t i) const { return i < kInline ? _inline[i] : _more[i - kInline]; }
        void push_back(Handler&& h) {
            if (_size < kInline) _inline[_size] = std::move(h);
            else _more.push_back(std::move(h));
            ++_size;
        }
        template <class Pred>
        void EraseIf(Pred gone) {
            std::size_t kept = 0;
            for (std::size_t i = 0; i < _size; ++i) {
                if (gone((*this)[i])) continue;
                if (kept != i) (*this)[kept] = std::move((*this)[i]);
                ++kept;
            }
            for (std::size_t i = kept; i < std::min(_size, kInline); ++i) _inline[i] = Handler{};
            _more.erase(_more.begin() + static_cast<std::ptrdiff_t>(kept > kInline ? kept - kInline : 0), _more.end());
            _size = kept;
        }

    private:
        std::array<Handler, kInline> _inline{};
        std::vector<Handler> _more;
        std::size_t _size = 0;
    };

    HandlerList _handlers;
    std::uint64_t _removals = 0;
    int _raising = 0;
    bool _needsCompact = false;
};

}  // namespace engine
