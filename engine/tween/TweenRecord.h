#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "engine/core/Anchor.h"
#include "engine/core/Function.h"
#include "engine/core/Math.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TweenId.h"

namespace engine {

class Transform;

enum class LoopType : std::uint8_t {
    Restart,      // each loop starts again from the start value
    Yoyo,         // every other loop plays backwards
    Incremental,  // each loop starts where the previous one ended
};

// How a rotation tween to Euler angles turns.
enum class RotateMode : std::uint8_t {
    Fast,           // the shortest way to the end rotation
    FastBeyond360,  // the Euler angles themselves are tweened: 0 to 720 turns twice
    LocalAxisAdd,   // the angles are a delta added around the target's own axes
    WorldAxisAdd,   // the angles are a delta added around the parent's axes
};

namespace detail {

inline constexpr std::uint32_t kNoTween = std::numeric_limits<std::uint32_t>::max();

enum class TweenKind : std::uint8_t { Tweener, Sequence };

// What a tweener writes.
enum class TweenProperty : std::uint8_t {
    None,  // delayed calls: timing and callbacks only
    Custom,
    Position,
    LocalPosition,
    LocalScale,
    Rotation,
    LocalRotation,
    PunchPosition,
    PunchRotation,
    PunchScale,
    ShakePosition,
    ShakeRotation,
    ShakeScale,
    Jump,
    LocalJump,
    Path,
    LocalPath,
};

// One entry of a sequence: a nested tween or a callback at a time.
struct SequenceItem {
    double start = 0;  // in the sequence's own time, the tween's delay included
    double full = 0;   // the nested tween's duration times its loops
    std::uint32_t child = kNoTween;
    std::uint32_t childGeneration = 0;
    Function<void()> callback;
    bool passDone = false;  // completed (or called) in the current pass of the sequence
};

// A pooled tween. Fields are reset when the record is reused; the vectors keep their capacity.
struct TweenRecord {
    std::uint32_t index = 0;
    std::uint32_t generation = 1;
    bool inUse = false;
    bool killed = false;
    TweenKind kind = TweenKind::Tweener;
    TweenProperty property = TweenProperty::None;
    std::uint32_t parent = kNoTween;  // the sequence holding this tween

    // timing
    float duration = 0;  // seconds of one loop; units per second when speed-based, until it starts
    float delay = 0;
    float delayElapsed = 0;
    float timeScale = 1;
    int loops = 1;  // -1: endless
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    float overshoot = Easing::kDefaultOvershoot;
    float amplitude = Easing::kDefaultAmplitude;
    float period = 0;
    std::int64_t loop = 0;  // current loop
    double loopPosition = 0;  // seconds into the current loop
    double position = 0;      // nested tweens: seconds into the whole tween (all loops)
    bool realTime = false;
    bool speedBased = false;
    bool relative = false;
    bool from = false;
    bool hasFromValue = false;
    bool snapping = false;
    bool integer = false;
    bool playing = true;
    bool updated = false;  // had an update (its delay may still run)
    bool started = false;  // delay over, start value read
    bool completing = false;
    const Function<void()>* running = nullptr;  // the callback being called, which must not be replaced

    // target and liveness: `life` guards what the tween writes through, `targetLife` the target set
    // by hand; either dying kills the tween silently.
    const void* target = nullptr;
    AnchorRef life;
    AnchorRef targetLife;
    TweenId id;
    Transform* transform = nullptr;

    // values (vectors and colours as Vec4; rotations also as quaternions)
    Vec4 start{0};
    Vec4 end{0};
    Vec4 change{0};
    Vec4 fromValue{0};
    Quat startRotation{1, 0, 0, 0};
    Quat endRotation{1, 0, 0, 0};
    bool endIsQuat = false;
    RotateMode rotateMode = RotateMode::Fast;
    std::uint8_t axisMask = 0x7;  // position tweens on one axis leave the others alone
    Vec4 shape{0};                // punch: vibrato, elasticity; shake: vibrato, fade; jump: power, count
    std::uint32_t seed = 0;
    std::vector<Vec3> path;         // the waypoints given, then the start prepended when it begins
    std::vector<float> pathLength;  // cumulative
    Function<Vec4()> getter;
    Function<void(const Vec4&)> setter;

    // callbacks
    Function<void()> onStart;
    Function<void()> onUpdate;
    Function<void()> onStepComplete;
    Function<void()> onComplete;
    Function<void()> onKill;

    // sequences
    std::vector<SequenceItem> items;
    double lastInsert = 0;
    double sequencePosition = 0;  // last rendered time inside one loop
    std::int64_t renderedLoop = -1;
    bool sequenceFresh = true;

    bool Endless() const { return loops < 0; }
    double Full() const {
        return loops < 0 ? std::numeric_limits<double>::infinity() : static_cast<double>(duration) * loops;
    }
    bool TargetDead() const {
        return (life.get() && !life.Alive()) || (targetLife.get() && !targetLife.Alive());
    }

    void Reset() {
        auto keepPath = std::move(path);
        auto keepLength = std::move(pathLength);
        auto keepItems = std::move(items);
        keepPath.clear();
        keepLength.clear();
        keepItems.clear();
        const auto keepIndex = index;
        const auto keepGeneration = generation;
        *this = TweenRecord();
        index = keepIndex;
        generation = keepGeneration;
        path = std::move(keepPath);
        pathLength = std::move(keepLength);
        items = std::move(keepItems);
    }
};

}  // namespace detail
}  // namespace engine
