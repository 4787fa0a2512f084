/*
 * Runs the merge animation as a small state machine: Idle, Moving, Scaling and back to Idle. Tween
 * callbacks normally drive the steps, while the late-frame and disable hooks drive the same steps
 * when a callback never comes. Each step checks the state first, so being reached twice does no
 * harm. Input goes off at the start and comes back in Finish, which every path must reach.
 */
#include "game/merge/MergeAnimator.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "game/merge/MergeTableItemBase.h"
#include "game/shell/InputController.h"

namespace Tavrin::Merge::Scripts {

void MergeAnimator::AnimateMerge(MergeTableItemBase& mergedInto, MergeTableItemBase& merger,
                                 std::function<void()> onMerged) {
    // The running animation keeps its state and callback, and input stays off until that one
    // finishes.
    if (_state != State::Idle) {
        engine::Log::Warning(fmt::format("{0}: a merge is already playing; merging at once", ToString()));
        if (onMerged) onMerged();
        return;
    }
    SetInput(false);
    engine::Transform& into = mergedInto.GetTransform();
    engine::Transform& other = merger.GetTransform();
    const engine::Vec3 centre = into.Position();
    const engine::Vec3 right = into.Right();
    // With the centre at x = 2 and right along +x, the target starts at 1.3 and the merger at 2.7,
    // and both reach 2 after 0.2 seconds.
    into.SetPosition(centre - kSideOffset * right);
    other.SetPosition(centre + kSideOffset * right);

    _state = State::Moving;
    _mergedInto = &mergedInto;
    _onMerged = std::move(onMerged);
    engine::Ref<MergeAnimator> self = this;
    engine::Tweens::MoveTo(into, centre, kMoveSeconds);
    // Only the merger's move carries the callback; the target's equal move just runs alongside it.
    _move = engine::Tweens::MoveTo(other, centre, kMoveSeconds).OnComplete([self] {
        if (self) self->OnMoveEnded();
    });
}

void MergeAnimator::OnMoveEnded() {
    if (_state != State::Moving) return;
    _state = State::Scaling;
    // The pop-up starts before the merge runs, so a merge that throws still ends the animation.
    if (MergeTableItemBase* into = _mergedInto.Get()) {
        engine::Transform& t = into->GetTransform();
        t.SetLocalScale(engine::Vec3(0));
        engine::Ref<MergeAnimator> self = this;
        _scale = engine::Tweens::ScaleTo(t, 1.0f, kScaleSeconds).OnComplete([self] {
            if (self) self->Finish();
        });
    }
    // Moved out of the member before the call, so the merge can run only once.
    auto onMerged = std::move(_onMerged);
    _onMerged = nullptr;
    // No pop-up is running when the target is gone, so the animation ends here instead of waiting
    // for a callback.
    if (!_scale.IsActive()) Finish();
    if (onMerged) onMerged();
}

void MergeAnimator::Finish() {
    if (_state == State::Idle) return;
    _state = State::Idle;
    _mergedInto = nullptr;
    _move = {};
    _scale = {};
    SetInput(true);
}

void MergeAnimator::OnLateFrame() {
    // Both checks run in one pass, so a lost move tween leads on to the pop-up in the same frame.
    if (_state == State::Moving && !_move.IsActive()) OnMoveEnded();
    if (_state == State::Scaling && !_scale.IsActive()) Finish();
}

void MergeAnimator::OnDisabled() {
    if (_state == State::Moving) {
        _move.Kill(true);
        OnMoveEnded();  // when the kill could not complete it
    }
    if (_state == State::Scaling) {
        _scale.Kill(true);
        Finish();
    }
}

void MergeAnimator::SetInput(bool on) {
    // Only an input hub that exists is switched; none is made for it.
    if (InputController* input = GetWorld().FindFirst<InputController>()) input->Toggle(on);
}

}  // namespace Tavrin::Merge::Scripts
