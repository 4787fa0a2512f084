/*
 * Keeps a bounded list of floating numbers, oldest first. Spawn() appends a number with its own
 * copy of the style, and OnPhase() ages each one, moves it and drops those whose time is up. Both
 * removals keep the order, which is what lets the front entry stand for the oldest.
 */
#include "engine/render/DamageNumbers.h"

#include <fmt/format.h>

#include <cmath>

namespace engine {

DamageNumbers::DamageNumbers(World& world) : WorldSystem(world) { _active.reserve(kMaxActive); }

std::uint64_t DamageNumbers::Spawn(const Vec3& worldPosition, float number, const Transform* follow,
                                   const DamageNumberStyle& style) {
    if (_active.size() >= kMaxActive) _active.erase(_active.begin());
    DamageNumber d;
    d.id = _nextId++;
    d.number = number;
    // One byte is held back for the terminator, since format_to_n writes none.
    const auto written = fmt::format_to_n(d.text.data(), d.text.size() - 1, "{}", number);
    *written.out = '\0';
    d.style = style;
    // An age never reaches a NaN or infinite lifetime, so such a number would stay forever. With 0
    // it goes at the next phase.
    if (!std::isfinite(d.style.lifetime) || d.style.lifetime < 0) d.style.lifetime = 0;
    d.anchor = worldPosition;
    d.position = worldPosition;
    if (follow) {
        // Holds a Ref to the object, not the transform pointer, because the target may be
        // destroyed first.
        d.follow = Ref<Object>(&follow->GetObject());
        d.following = true;
        d.followOffset = worldPosition - follow->Position();
    }
    _active.push_back(d);
    return d.id;
}

// The pointer is into the vector, so use it before the next Spawn, phase or Clear.
const DamageNumber* DamageNumbers::Find(std::uint64_t id) const {
    for (const DamageNumber& d : _active)
        if (d.id == id) return &d;
    return nullptr;
}

void DamageNumbers::OnPhase(FramePhase) {
    const Time& time = GetWorld().GetTime();
    // Survivors slide down to index w, which closes the gaps in one pass.
    std::size_t w = 0;
    for (std::size_t i = 0; i < _active.size(); ++i) {
        DamageNumber& d = _active[i];
        d.age += d.style.useRealTime ? time.RealDeltaTime() : time.DeltaTime();
        if (d.age >= d.style.lifetime) continue;
        if (d.following) {
            if (Object* o = d.follow.Get()) d.anchor = o->GetTransform().Position() + d.followOffset;
            else d.following = false;  // the target is gone: stay where it was last seen
        }
        // With riseDistance 2 and lifetime 1, an age of 0.25 draws the number 0.5 above its
        // anchor.
        d.position = d.anchor + Vec3(0, d.style.riseDistance * d.Progress(), 0);
        if (w != i) _active[w] = std::move(d);
        ++w;
    }
    _active.resize(w);
}

}  // namespace engine
