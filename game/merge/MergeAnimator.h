#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/core/Singleton.h"

namespace Tavrin::Merge::Scripts {

class MergeTableItemBase;

// Plays a merge: the two items fly together from either side of the target's slot, the merge
// happens, and the result pops up from nothing. Input is off for the whole of it.
class MergeAnimator : public Singleton<MergeAnimator> {
public:
    static constexpr float kSideOffset = 0.7f;
    static constexpr float kMoveSeconds = 0.2f;
    static constexpr float kScaleSeconds = 0.4f;

    // `onMerged` runs when the merger's move ends. A merge asked for while one is playing happens
    // at once, without its own animation.
    void AnimateMerge(MergeTableItemBase& mergedInto, MergeTableItemBase& merger, std::function<void()> onMerged);

    bool IsAnimating() const { return _state != State::Idle; }

    // A tween silently dropped with its item must not leave input off: the animation goes on here.
    void OnLateFrame() override;
    // Leaving mid-merge still merges and gives input back.
    void OnDisabled() override;

private:
    enum class State { Idle, Moving, Scaling };

    void OnMoveEnded();
    void Finish();
    void SetInput(bool on);

    State _state = State::Idle;
    engine::Ref<MergeTableItemBase> _mergedInto;
    std::function<void()> _onMerged;
    engine::Tween _move;
    engine::Tween _scale;
};

}  // namespace Tavrin::Merge::Scripts
