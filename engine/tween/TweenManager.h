#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Function.h"
#include "engine/core/World.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRecord.h"
#include "engine/tween/TweenTarget.h"

namespace engine {

// Runs every tween of a world in the tween phase of the frame, in game or real time.
// Tween records are pooled and reused, so running tweens allocate nothing per frame.
//
// Timing rules: nothing calls back when a tween is made; tweens made before the tween phase get
// that frame's whole delta, those made during it (from a callback) start on the next frame; a
// tween reads its start value when its delay ends; a zero-duration tween completes on its first
// update. Tweens keep running on inactive objects; a tween whose target is destroyed is killed
// without callbacks.
class TweenManager final : public WorldSystem {
public:
    explicit TweenManager(World& world);
    ~TweenManager() override;

    void OnPhase(FramePhase phase) override;
    std::uint32_t Phases() const override { return PhaseBit(FramePhase::Tweens); }

    // The ease new tweens get (sequences start linear).
    Ease DefaultEase() const { return _defaultEase; }
    void SetDefaultEase(Ease ease) { _defaultEase = ease; }
    // Grows the pool up front so that making this many tweens later does not allocate records.
    void Reserve(std::size_t records);

    // Live tweens and sequences at the top level (nested ones count with their sequence).
    int ActiveCount() const;
    std::size_t PoolSize() const { return _records.size(); }
    template <class T>
    bool IsTweening(T* target) const {
        return IsTweeningIdentity(detail::TweenTargetOf(target).identity);
    }

    // Kills the tweens made on exactly this target, and the sequences holding any of them.
    // Returns how many top-level tweens were killed.
    template <class T>
    int Kill(T* target, bool complete = false) {
        return KillIdentity(detail::TweenTargetOf(target).identity, complete);
    }
    int KillById(const TweenId& id, bool complete = false);
    int KillAll(bool complete = false);

    // --- making tweens (Tweens builds its shortcuts on these) ---
    Tween NewTween(detail::TweenProperty property, float duration, const detail::TweenTarget& target);
    Sequence NewSequence();
    // Null when the handle is dead or from another world.
    detail::TweenRecord* Resolve(const TweenHandle& handle);

    std::weak_ptr<TweenManager*> LifeToken() const { return _life; }

private:
    friend class TweenHandle;
    friend class Sequence;
    friend class Tweens;
    using Record = detail::TweenRecord;

    Record* RecordAt(std::uint32_t index, std::uint32_t generation) const;
    Record& Acquire(detail::TweenKind kind);
    Record& Root(Record& r);
    bool IsTweeningIdentity(const void* identity) const;
    int KillIdentity(const void* identity, bool complete);

    void Advance(Record& r, double dt);
    bool Start(Record& r);
    void ReadStart(Record& r);
    void Render(Record& r, std::int64_t loop, double position, bool callbacks);
    void Apply(Record& r, std::int64_t loop, float eased);
    void RenderSequence(Record& r, std::int64_t loop, double position, bool callbacks);
    void MoveSequence(Record& r, double to, bool callbacks);
    bool GotoNested(Record& child, double time, bool callbacks);
    void Finish(Record& r);
    void CompleteRecord(Record& r);
    void KillRecord(Record& r, bool callbacks);
    void KillSilently(Record& r) { KillRecord(r, false); }
    void DoKill(Record& r, bool complete);
    // Runs a callback of the record, catching what it throws. False when the record died in it.
    bool Fire(Record& r, Function<void()>& fn, const char* what);
    void Recycle();

    std::shared_ptr<TweenManager*> _life;
    std::vector<std::unique_ptr<Record>> _records;
    std::vector<std::uint32_t> _free;
    std::vector<std::uint32_t> _active;
    std::vector<std::uint32_t> _pending;  // made since the last tween phase began
    std::vector<std::uint32_t> _killed;   // returned to the pool at the next safe moment
    Ease _defaultEase = Ease::OutQuad;
    std::uint32_t _nextSeed = 0x9e3779b9u;
    int _callbackDepth = 0;
};

}  // namespace engine
