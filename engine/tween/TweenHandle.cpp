/*
 * Resolves a handle to its live record and applies queries and changes to it. The handle stores
 * only a weak link to the manager, an index and a generation, so each call looks the record up
 * afresh and does nothing, or returns a neutral value, when the lookup fails. Kill, complete and
 * pause are passed on to the outermost sequence, while loop, delay and speed settings go through
 * Settable, which refuses nested tweens.
 */
#include "engine/tween/TweenHandle.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

namespace engine {

// Packs both numbers into one integer, index in the high 32 bits: index 1 with generation 2 gives
// 4294967298. A later tween in the same slot has another generation, so the ids differ.
TweenId::TweenId(const TweenHandle& tween)
    : _kind(Kind::Tween), _int(static_cast<std::int64_t>((static_cast<std::uint64_t>(tween.Index()) << 32) | tween.Generation())) {}

TweenManager* TweenHandle::Manager() const {
    auto life = _manager.lock();
    return life ? *life : nullptr;
}

detail::TweenRecord* TweenHandle::Record() const {
    TweenManager* m = Manager();
    return m ? m->RecordAt(_index, _generation) : nullptr;
}

detail::TweenRecord* TweenHandle::Settable(const char* what) const {
    detail::TweenRecord* r = Record();
    if (!r) return nullptr;
    if (r->parent != detail::kNoTween) {
        Log::Warning(std::string("Tween ") + what + ": the tween is in a sequence; set it before adding it");
        return nullptr;
    }
    return r;
}

bool TweenHandle::IsActive() const { return Record() != nullptr; }

bool TweenHandle::IsPlaying() const {
    detail::TweenRecord* r = Record();
    if (!r) return false;
    // A nested tween's own flag is not consulted; the outermost sequence decides for all its
    // children.
    return Manager()->Root(*r).playing;
}

bool TweenHandle::IsSequence() const {
    detail::TweenRecord* r = Record();
    return r && r->kind == detail::TweenKind::Sequence;
}

double TweenHandle::Elapsed(bool includeLoops) const {
    detail::TweenRecord* r = Record();
    if (!r) return 0;
    if (r->parent != detail::kNoTween) {
        // A sequence sets position to the time since the child's place on the timeline, so it
        // already spans the child's loops.
        if (includeLoops || r->duration <= 0) return r->position;
        return r->loopPosition;
    }
    if (!includeLoops) return r->loopPosition;
    // With a duration of 1.5, loop 2 and 0.5 into it, this gives 3.5.
    return static_cast<double>(r->loop) * r->duration + r->loopPosition;
}

double TweenHandle::Duration(bool includeLoops) const {
    detail::TweenRecord* r = Record();
    // Until a speed-based tween starts, duration still holds the speed, not seconds.
    if (!r || (r->speedBased && !r->started)) return 0;
    return includeLoops ? r->Full() : r->duration;
}

int TweenHandle::CompletedLoops() const {
    detail::TweenRecord* r = Record();
    if (!r) return 0;
    // The loop counter is 64-bit, so an endless tween's count is capped rather than wrapped.
    return static_cast<int>(std::min<std::int64_t>(r->loop, std::numeric_limits<int>::max()));
}

void TweenHandle::Kill(bool complete) {
    detail::TweenRecord* r = Record();
    if (!r) return;
    TweenManager* m = Manager();
    m->DoKill(m->Root(*r), complete);
}

void TweenHandle::Complete() {
    detail::TweenRecord* r = Record();
    if (!r) return;
    TweenManager* m = Manager();
    m->CompleteRecord(m->Root(*r));
}

void TweenHandle::DoPause(bool pause) {
    detail::TweenRecord* r = Record();
    if (!r) return;
    Manager()->Root(*r).playing = !pause;
}

void TweenHandle::DoSetCallback(Function<void()> detail::TweenRecord::*slot, Function<void()> fn) {
    detail::TweenRecord* r = Record();
    if (!r) return;
    // Replacing the callable that is running right now would destroy it under its own feet.
    if (r->running == &(r->*slot)) {
        Log::Warning("Tween: a callback cannot replace itself while it runs; ignored");
        return;
    }
    r->*slot = std::move(fn);
}

void TweenHandle::DoSetTarget(const detail::TweenTarget& target) {
    detail::TweenRecord* r = Record();
    if (!r) return;
    r->target = target.identity;
    r->targetLife = detail::AnchorRef(target.anchor);
}

void TweenHandle::DoSetLoops(int loops, LoopType type) {
    detail::TweenRecord* r = Settable("SetLoops");
    if (!r) return;
    // Any negative count becomes -1 and 0 becomes 1, so -5 is endless and 0 plays once.
    r->loops = loops < 0 ? -1 : std::max(1, loops);
    r->loopType = type;
}

void TweenHandle::DoSetDelay(float seconds) {
    detail::TweenRecord* r = Settable("SetDelay");
    if (!r) return;
    if (r->started) {
        Log::Warning("Tween SetDelay: the tween has already started; ignored");
        return;
    }
    // NaN, infinite and negative delays all become 0.
    r->delay = std::isfinite(seconds) && seconds > 0 ? seconds : 0.0f;
}

void TweenHandle::DoSetSpeedBased(bool on) {
    detail::TweenRecord* r = Settable("SetSpeedBased");
    if (!r) return;
    if (r->kind == detail::TweenKind::Sequence || r->started) {
        Log::Warning("Tween SetSpeedBased: only for a tween that has not started; ignored");
        return;
    }
    r->speedBased = on;
}

void TweenHandle::DoFrom(bool hasValue, const Vec4& value) {
    detail::TweenRecord* r = Record();
    if (!r) return;
    if (r->started || r->kind == detail::TweenKind::Sequence) {
        Log::Warning("Tween From: only for a tween that has not started; ignored");
        return;
    }
    // The two modes exclude each other: without a value the tween swaps its ends when it starts,
    // with one it begins at fromValue.
    r->from = !hasValue;
    r->hasFromValue = hasValue;
    r->fromValue = value;
}

}  // namespace engine
