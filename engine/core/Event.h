#pragma once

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

        bool Dead() const { return bound && !anchor.Alive(); }
    };
    using List = std::vector<Handler>;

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
        if (!_list) return false;
        for (const auto& h : *_list)
            if (h.object == object && h.method == bits && h.token == 0) return true;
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
        if (!_list) return;
        auto next = std::make_shared<List>();
        for (const auto& h : *_list)
            if (!(h.object == owner && h.callable && h.token == 0)) next->push_back(h);
        _list = std::move(next);
    }

    void Raise(Args... args) {
        if (!_list || _list->empty()) return;
        std::shared_ptr<const List> snapshot = _list;  // handlers added during the raise don't run
        bool sawDead = false;
        for (const Handler& h : *snapshot) {
            if (h.Dead()) {
                sawDead = true;
                continue;
            }
            h.invoke(h, args...);
        }
        if (sawDead) DropDead();
    }
    void operator()(Args... args) { Raise(args...); }

    void Clear() override { _list.reset(); }
    std::size_t Count() const {
        if (!_list) return 0;
        std::size_t n = 0;
        for (const auto& h : *_list) n += h.Dead() ? 0 : 1;
        return n;
    }
    bool Empty() const { return Count() == 0; }

private:
    void Append(Handler&& h) {
        auto next = _list ? std::make_shared<List>(*_list) : std::make_shared<List>();
        next->push_back(std::move(h));
        _list = std::move(next);
    }

    template <class Pred>
    void RemoveLast(Pred pred) {
        if (!_list) return;
        for (std::size_t i = _list->size(); i-- > 0;) {
            if (pred((*_list)[i])) {
                auto next = std::make_shared<List>(*_list);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                _list = std::move(next);
                return;
            }
        }
    }

    void RemoveToken(std::uint64_t token) override {
        RemoveLast([&](const Handler& h) { return h.token == token; });
    }

    void DropDead() {
        if (!_list) return;
        auto next = std::make_shared<List>();
        next->reserve(_list->size());
        for (const auto& h : *_list)
            if (!h.Dead()) next->push_back(h);
        _list = std::move(next);
    }

    // Copy-on-write: a raise holds the list it started with.
    std::shared_ptr<const List> _list;
};

}  // namespace engine
