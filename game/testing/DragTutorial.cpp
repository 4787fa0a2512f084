#include "game/testing/DragTutorial.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "game/shell/InputController.h"

void DragTutorial::Animate(const std::string& text, float /*speed*/) {
    Tutorial::Animate(text, 1.0f);
    // The world positions, taken once: the path doesn't follow its points afterwards.
    _path.clear();
    for (const auto& point : _pathTransforms)
        if (engine::Object* o = point.Get()) _path.push_back(o->GetTransform().Position());
    engine::Transform* hand = Hand("the drag tutorial");
    if (!hand) return;
    if (_path.empty()) {
        engine::Log::Warning(ToString() + ": no path points (_pathTransforms); the hand stays");
        return;
    }
    hand->SetPosition(_path.front());
    if (GetWorld().FindFirst<InputController>()) {
        // Taken out first so that a second Animate doesn't leave a second handler behind.
        InputController::DragBegin.Remove(&DragTutorial::OnDragBegin, this);
        InputController::DragBegin.Add(&DragTutorial::OnDragBegin, this);
    }
    engine::Tweens::Kill(*hand);
    engine::Tweens::PathTo(*hand, _path, kPathSeconds).SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Restart);
}

void DragTutorial::OnDragBegin(engine::Vec3 /*position*/) {
    InputController::DragBegin.Remove(&DragTutorial::OnDragBegin, this);
    OnFinish(nullptr);
}

void DragTutorial::OnDestroyed() { InputController::DragBegin.Remove(&DragTutorial::OnDragBegin, this); }
