#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/tutorial/ITutorial.h"
#include "game/tutorial/TutorialStep.h"

namespace Tavrin::Tutorial::StepSystem::Steps {

// Shows the hand dragging along a path of UI points with the caption "Drag to Move"; the
// player's first drag anywhere completes it.
class MoveWithJoystickStep : public Abstract::TutorialStep {
public:
    static constexpr const char* kCaption = "Drag to Move";

    ~MoveWithJoystickStep() override;

    std::string Name() const override { return "MoveWithJoystickStep"; }
    void OnStart() override;
    void OnComplete() override;
    // Stops listening; the hand tutorial is left to whoever stops it.
    void Dispose() override;

    void PopulateHandPath();
    void StartTutorial();
    void OnDragBegin(engine::Vec3 position);

    const std::vector<engine::Vec3>& HandPath() const { return _handPath; }
    Tutorials::Abstract::ITutorial* ActiveTutorial() const { return _tutorial.get(); }
    void SetHandPathTransforms(std::vector<engine::Ref<engine::Object>> points) { _handPathTransforms = std::move(points); }
    const std::vector<engine::Ref<engine::Object>>& HandPathTransforms() const { return _handPathTransforms; }

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("_handPathTransforms", _handPathTransforms);
    }

private:
    void StopListening();

    std::shared_ptr<Tutorials::Abstract::ITutorial> _tutorial;
    std::vector<engine::Ref<engine::Object>> _handPathTransforms;
    std::vector<engine::Vec3> _handPath;
    bool _listening = false;
};

}  // namespace Tavrin::Tutorial::StepSystem::Steps
