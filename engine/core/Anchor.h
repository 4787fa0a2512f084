#pragma once

#include <cstdint>
#include <utility>

namespace engine {
class Object;
class Component;

namespace detail {

// The liveness record shared by an object or component and every weak handle to it. The owner
// clears `target` when it is destroyed; the record itself lives until the last handle lets go.
// Records come from a recycling pool, so making objects allocates in blocks, not one by one.
struct Anchor {
    void* target = nullptr;
    std::uint32_t count = 0;
    bool isComponent = false;
    Anchor* nextFree = nullptr;

    static Anchor* Acquire(void* target, bool isComponent);
    void Retain() { ++count; }
    void Release();
};

// The anchor of a component, usable where Component is still incomplete.
Anchor* ComponentAnchor(Component* c);

// Owning counter of one anchor (used by Ref and by event handlers).
class AnchorRef {
public:
    AnchorRef() = default;
    explicit AnchorRef(Anchor* a) : _a(a) {
        if (_a) _a->Retain();
    }
    AnchorRef(const AnchorRef& o) : _a(o._a) {
        if (_a) _a->Retain();
    }
    AnchorRef(AnchorRef&& o) noexcept : _a(std::exchange(o._a, nullptr)) {}
    AnchorRef& operator=(const AnchorRef& o) {
        if (this != &o) {
            AnchorRef copy(o);
            std::swap(_a, copy._a);
        }
        return *this;
    }
    AnchorRef& operator=(AnchorRef&& o) noexcept {
        if (this != &o) {
            if (_a) _a->Release();
            _a = std::exchange(o._a, nullptr);
        }
        return *this;
    }
    ~AnchorRef() {
        if (_a) _a->Release();
    }
    Anchor* get() const { return _a; }
    bool Alive() const { return _a && _a->target; }
    void* Target() const { return _a ? _a->target : nullptr; }

private:
    Anchor* _a = nullptr;
};

}  // namespace detail
}  // namespace engine
