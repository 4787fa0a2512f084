/*
 * Declares a step that owns its running gesture and its input subscription but refers to scene
 * objects weakly. The points and the arrow come from the archive or from SetPoints, and must be
 * set before OnStart, which copies the point positions. Later movement of the points does not
 * reach a gesture already playing.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/tutorial/ITutorial.h"
#include "game/tutorial/TutorialStep.h"

namespace Tavrin::Tutorial::StepSystem::Steps {

// Shows the hand swinging between two UI points with the caption "Swerve" and an arrow; the
// player's first drag completes it.
class SwerveStep : public Abstract::TutorialStep {
public:
    static constexpr const char* kCaption = "Swerve";

    // Removes the DragBegin handler, which is bound to this object and must not outlive it.
    ~SwerveStep() override;

    std::string Name() const override { return "SwerveStep"; }
    void OnStart() override;
    void OnComplete() override;
    void Dispose() override;

    void SetPointPositions();
    void StartTutorial();
    void OnDragBegin(engine::Vec3 position);

    // Null before the step starts and again after OnComplete.
    Tutorials::Abstract::ITutorial* ActiveTutorial() const { return _tutorial.get(); }
    engine::Vec3 LeftPointPosition() const { return _leftPointPosition; }
    engine::Vec3 RightPointPosition() const { return _rightPointPosition; }
    void SetPoints(engine::Object* left, engine::Object* right, engine::Object* arrow) {
        _leftPointTransform = left;
        _rightPointTransform = right;
        _arrow = arrow;
    }

    // These strings are the keys the archive sees, so renaming one changes the data format.
    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("_leftPointTransform", _leftPointTransform);
        ar.Field("_rightPointTransform", _rightPointTransform);
        ar.Field("_arrow", _arrow);
    }

private:
    void StopListening();

    std::shared_ptr<Tutorials::Abstract::ITutorial> _tutorial;
    engine::Ref<engine::Object> _leftPointTransform;
    engine::Ref<engine::Object> _rightPointTransform;
    engine::Ref<engine::Object> _arrow;
    // Positions read at start, kept as values so the gesture does not depend on the scene objects.
    engine::Vec3 _leftPointPosition{0};
    engine::Vec3 _rightPointPosition{0};
    // True while the DragBegin handler is registered; it pairs each Add with one Remove.
    bool _listening = false;
};

}  // namespace Tavrin::Tutorial::StepSystem::Steps
