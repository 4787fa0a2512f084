#pragma once

#include <functional>

#include "engine/core/Function.h"
#include "engine/tween/Tween.h"

namespace engine {

// A handle to a sequence: tweens and callbacks placed on one timeline that loops, is killed and
// calls back as one tween. Build it before it starts (in the frame it was made); a tween added to
// it leaves the top level and is driven by the sequence: its delay becomes its place on the
// timeline, its start value is read when the sequence reaches it, and it dies with the sequence
// (without its own kill callback). Incremental loops of a sequence restart. Its default ease is
// linear.
class Sequence : public TweenOptions<Sequence> {
public:
    Sequence() = default;

    // At the end of the timeline.
    Sequence& Append(const TweenHandle& tween);
    // At the start; everything else moves later by its length.
    Sequence& Prepend(const TweenHandle& tween);
    // At the same time as the last tween appended, prepended or inserted.
    Sequence& Join(const TweenHandle& tween);
    Sequence& Insert(float time, const TweenHandle& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(Function<void()> fn);
    Sequence& InsertCallback(float time, Function<void()> fn);

    operator Tween() const { return Tween(static_cast<const TweenHandle&>(*this)); }

private:
    enum class Place { Append, Prepend, Join, Insert };
    void Add(Place place, float time, const TweenHandle& tween);
    // The sequence's record while it can still be built, or null with a warning.
    static detail::TweenRecord* Buildable(TweenManager* m, detail::TweenRecord* s, const char* what);
};

}  // namespace engine
