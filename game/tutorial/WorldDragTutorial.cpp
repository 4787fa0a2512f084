#include "game/tutorial/WorldDragTutorial.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

namespace Tavrin::Tutorial::Tutorials {

namespace {
engine::Camera* MainCamera() {
    engine::World* world = engine::World::Current();
    return world ? engine::Camera::Main(*world) : nullptr;
}
}  // namespace

WorldDragTutorial::WorldDragTutorial(const std::vector<engine::Vec3>& worldPath) : _camera(MainCamera()) {
    if (worldPath.empty()) return;
    if (TutorialHandBehaviour* hand = Hand()) hand->SetWorldPosition(worldPath.front());
    _uiPositionPath.reserve(worldPath.size());
    for (const engine::Vec3& p : worldPath) _uiPositionPath.push_back(GetUiPosition(p));
}

WorldDragTutorial::WorldDragTutorial(std::vector<engine::Ref<engine::Object>> worldPath)
    : _worldPointPath(std::move(worldPath)), _camera(MainCamera()) {
    if (_worldPointPath->empty()) return;
    if (engine::Object* first = _worldPointPath->front().Get())
        if (TutorialHandBehaviour* hand = Hand()) hand->SetWorldPosition(first->GetTransform().Position());
    Reproject();
}

engine::Vec3 WorldDragTutorial::GetUiPosition(const engine::Vec3& worldPosition) const {
    engine::Camera* camera = _camera.Get();
    if (!camera) return engine::Vec3(0);
    const engine::Vec3 screen = camera->WorldToScreenPoint(worldPosition);
    return {screen.x, screen.y, 0};
}

void WorldDragTutorial::Reproject() {
    if (!_worldPointPath) return;
    _uiPositionPath.resize(_worldPointPath->size());
    for (std::size_t i = 0; i < _worldPointPath->size(); ++i) {
        engine::Object* point = (*_worldPointPath)[i].Get();
        // A point that is gone sends its leg to the screen origin.
        _uiPositionPath[i] = point ? GetUiPosition(point->GetTransform()) : engine::Vec3(0);
    }
}

void WorldDragTutorial::OnPlay() {
    if (!CanShowGesture("WorldDragTutorial", _uiPositionPath.empty())) return;
    StartGesture(DragRoutine(WeakSelf<WorldDragTutorial>()), DragRoutineKey);
}

void WorldDragTutorial::OnStop() { StopGesture(DragRoutineKey); }

bool WorldDragTutorial::RunCycle(const std::shared_ptr<bool>& released) {
    Reproject();
    TutorialHandBehaviour* hand = Hand();
    if (!hand || _uiPositionPath.empty()) return false;
    hand->SetUiPosition(_uiPositionPath.front());
    std::weak_ptr<WorldDragTutorial> weak = WeakSelf<WorldDragTutorial>();
    engine::Ref<TutorialHandBehaviour> handRef(hand);
    hand->Show(true, [weak, handRef, released] {
        TutorialHandBehaviour* h = handRef.Get();
        if (!h) return;
        h->DoPointerDown([weak, handRef, released] {
            auto self = weak.lock();
            TutorialHandBehaviour* h2 = handRef.Get();
            if (!self || !self->IsPlaying() || !h2) return;
            engine::Tweens::PathTo(h2->GetTransform(), self->_uiPositionPath, kSpeed)
                .SetSpeedBased()
                .SetEase(engine::Ease::Linear)
                .SetRealTime()
                .OnComplete([handRef, released] {
                    TutorialHandBehaviour* h3 = handRef.Get();
                    if (!h3) return;
                    h3->DoPointerUp([handRef, released] {
                        if (TutorialHandBehaviour* h4 = handRef.Get()) h4->Hide(true);
                        *released = true;
                    });
                });
        });
    });
    return true;
}

engine::Routine WorldDragTutorial::DragRoutine(std::weak_ptr<WorldDragTutorial> weak) {
    while (true) {
        auto released = std::make_shared<bool>(false);
        {
            auto self = weak.lock();
            if (!self || !self->IsPlaying() || !self->RunCycle(released)) co_return;
        }
        // Polled rather than a condition wait: a capturing lambda inside a co_yield expression is
        // destroyed twice by GCC 12. At least one frame a cycle, whatever the hand did.
        do {
            co_yield engine::NextFrame();
        } while (!*released);
    }
}

}  // namespace Tavrin::Tutorial::Tutorials
