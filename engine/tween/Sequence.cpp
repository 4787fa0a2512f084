/*
 * Builds a timeline of child tweens, gaps and callbacks inside a sequence record owned by the
 * tween manager. Each building call first checks through Buildable that neither the sequence nor
 * any holder has started, then adds an item with a start time or moves existing ones. The record's
 * duration marks where the next append goes, and lastInsert where the next join goes. A refused
 * call logs a warning, changes nothing and still returns the sequence, so chains continue.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

namespace engine {

namespace {

// Negative, NaN and infinite times all become 0.
float NonNegative(float v) { return std::isfinite(v) && v > 0 ? v : 0.0f; }

}  // namespace

// The sequence record when it can still be built, or null with a warning.
detail::TweenRecord* Sequence::Buildable(TweenManager* m, detail::TweenRecord* s, const char* what) {
    if (!s) {
        Log::Warning(std::string("Sequence ") + what + ": the sequence is no longer active");
        return nullptr;
    }
    if (s->kind != detail::TweenKind::Sequence) {
        Log::Warning(std::string("Sequence ") + what + ": the handle is not a sequence");
        return nullptr;
    }
    // A nested sequence is as far along as the sequences holding it.
    for (detail::TweenRecord* p = s;; p = m->_records[p->parent].get()) {
        // Checked at every level up to the outermost holder, since a nested sequence may not have
        // been touched itself while its holder already runs.
        if (p->updated || p->started) {
            Log::Warning(std::string("Sequence ") + what + ": the sequence is already running; build it before it starts");
            return nullptr;
        }
        if (p->parent == detail::kNoTween) break;
    }
    return s;
}

void Sequence::Add(Place place, float time, const TweenHandle& tween) {
    static constexpr const char* kNames[] = {"Append", "Prepend", "Join", "Insert"};
    const char* what = kNames[static_cast<int>(place)];
    TweenManager* m = Manager();
    detail::TweenRecord* s = Buildable(m, Record(), what);
    if (!s) return;
    detail::TweenRecord* c = m->Resolve(tween);
    if (!c) {
        Log::Warning(std::string("Sequence ") + what + ": the tween is no longer active (or from another world)");
        return;
    }
    // A tween can have only one parent, so a child cannot be placed twice or shared between
    // sequences.
    if (c == s || c->parent != detail::kNoTween) {
        Log::Warning(std::string("Sequence ") + what + ": the tween is already in a sequence");
        return;
    }
    if (c->updated) {
        Log::Warning(std::string("Sequence ") + what + ": the tween is already running");
        return;
    }
    // Only a holder of s could close a parent loop, and such a loop would make walks up the chain
    // endless.
    for (detail::TweenRecord* p = s; p->parent != detail::kNoTween; p = m->_records[p->parent].get()) {
        if (p->parent == c->index) {
            Log::Warning(std::string("Sequence ") + what + ": a sequence cannot hold one of its own holders");
            return;
        }
    }
    if (c->Endless()) {
        Log::Warning(std::string("Sequence ") + what + ": endless loops inside a sequence play once");
        c->loops = 1;
    }
    if (c->speedBased) {
        Log::Warning(std::string("Sequence ") + what + ": a speed-based tween inside a sequence takes its speed as a duration");
        c->speedBased = false;
    }
    // Read after loops and speedBased have been adjusted, so the length is that of the tween as it
    // will play here.
    const double full = c->Full();
    const double delay = c->delay;
    // The delay moves from the child into the item's start time, so it is not waited out twice.
    c->delay = 0;
    c->parent = s->index;

    detail::SequenceItem item;
    item.child = c->index;
    item.childGeneration = c->generation;
    item.full = full;
    double at = 0;
    switch (place) {
        case Place::Append: at = s->duration; break;
        case Place::Join: at = s->lastInsert; break;
        case Place::Insert: at = NonNegative(time); break;
        // Everything already placed moves later by the newcomer's delay and length. With delay 0.5
        // and length 1, an item at 0 moves to 1.5 and the new one starts at 0.5.
        case Place::Prepend: {
            const double shift = delay + full;
            for (auto& other : s->items) other.start += shift;
            s->duration = static_cast<float>(s->duration + shift);
            at = 0;
            break;
        }
    }
    item.start = at + delay;
    // Stored without the delay, so a joined tween lines up with the slot and applies its own
    // delay. Appending a tween of length 1 and delay 0.5 to a sequence of length 2 gives start
    // 2.5, duration 3.5 and lastInsert 2.
    s->lastInsert = at;
    s->duration = static_cast<float>(std::max<double>(s->duration, item.start + full));
    s->items.push_back(std::move(item));
}

Sequence& Sequence::Append(const TweenHandle& tween) {
    Add(Place::Append, 0, tween);
    return *this;
}
Sequence& Sequence::Prepend(const TweenHandle& tween) {
    Add(Place::Prepend, 0, tween);
    return *this;
}
Sequence& Sequence::Join(const TweenHandle& tween) {
    Add(Place::Join, 0, tween);
    return *this;
}
Sequence& Sequence::Insert(float time, const TweenHandle& tween) {
    Add(Place::Insert, time, tween);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    // Only the end moves; a following Join still lines up with the last placed tween, while Append
    // starts after the gap.
    if (auto* s = Buildable(Manager(), Record(), "AppendInterval")) s->duration += NonNegative(seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (auto* s = Buildable(Manager(), Record(), "PrependInterval")) {
        const float d = NonNegative(seconds);
        for (auto& item : s->items) item.start += d;
        s->duration += d;
        // Shifted along with the items, so a later Join still meets the same tween.
        s->lastInsert += d;
    }
    return *this;
}

Sequence& Sequence::AppendCallback(Function<void()> fn) {
    if (auto* s = Buildable(Manager(), Record(), "AppendCallback")) {
        detail::SequenceItem item;
        // The callback takes no time and leaves lastInsert alone, so a tween appended next starts
        // at the same moment.
        item.start = s->duration;
        item.callback = std::move(fn);
        s->items.push_back(std::move(item));
    }
    return *this;
}

Sequence& Sequence::InsertCallback(float time, Function<void()> fn) {
    if (auto* s = Buildable(Manager(), Record(), "InsertCallback")) {
        detail::SequenceItem item;
        item.start = NonNegative(time);
        item.callback = std::move(fn);
        // A callback beyond the end stretches the sequence to reach it: at 5 in a sequence of
        // length 3, the duration becomes 5.
        s->duration = std::max(s->duration, static_cast<float>(item.start));
        s->items.push_back(std::move(item));
    }
    return *this;
}

}  // namespace engine
