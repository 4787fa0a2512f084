/*
 * Starts one tutorial at a time and forgets it once it stops. The play functions build a tutorial
 * and pass it through Played to Play, which starts it, listens to its Stopped event and keeps it
 * as the active one. When the tutorial is stopped directly, its event leads to OnActiveStopped;
 * StopActiveTutorial calls the tutorial's Stop and then clears the record itself as well. A
 * tutorial whose hand has vanished is dropped at the next query.
 */
#include "game/tutorial/TutorialController.h"

#include "game/tutorial/TutorialBase.h"

namespace Tavrin::Tutorial {

using namespace Tutorials;

// Asks ActiveTutorial instead of testing the pointer, so the question itself can drop a tutorial
// whose hand is gone.
bool TutorialController::IsTutorialActive() { return ActiveTutorial() != nullptr; }

TutorialController::ITutorial* TutorialController::ActiveTutorial() {
    // A tutorial whose hand is gone (its world ended without stopping it) can't be playing; a
    // record of it must not block every later tutorial.
    if (auto* base = dynamic_cast<Abstract::TutorialBase*>(_activeTutorial.get()); base && !base->Hand()) Reset();
    // Null when nothing is active or the record was just dropped. A tutorial that is not a
    // TutorialBase fails the cast and is returned without a hand check.
    return _activeTutorial.get();
}

void TutorialController::Play(const std::shared_ptr<ITutorial>& tutorial) {
    // An ignored tutorial gets no Play call here, so a later Stop on a TutorialBase takes its
    // not-playing branch and leaves the shared hand alone.
    if (!tutorial || IsTutorialActive()) return;
    tutorial->Play();
    _stoppedToken = tutorial->Stopped().Subscribe([] { OnActiveStopped(); });
    _activeTutorial = tutorial;
}

void TutorialController::OnActiveStopped() {
    // The tutorial keeps itself alive through its own Stop.
    _stoppedToken.Reset();
    _activeTutorial.reset();
}

void TutorialController::StopActiveTutorial() {
    if (!IsTutorialActive()) return;
    // Stop can raise Stopped, and OnActiveStopped then empties _activeTutorial; this copy keeps
    // the tutorial alive until the call returns.
    std::shared_ptr<ITutorial> active = _activeTutorial;
    active->Stop();
    // TutorialBase::Stop returns without raising Stopped when the tutorial resources are gone, so
    // the record is cleared here too.
    Reset();
}

void TutorialController::Reset() {
    _stoppedToken.Reset();
    _activeTutorial.reset();
}

// The tutorial is built before Play looks for an active one, so its constructor has run even when
// the start is ignored.
std::shared_ptr<Abstract::TapTutorial> TutorialController::PlayUiTapTutorial(const engine::Vec3& uiTapPos) {
    return Played<Abstract::TapTutorial>(std::make_shared<UiTapTutorial>(uiTapPos));
}

std::shared_ptr<Abstract::TapTutorial> TutorialController::PlayUiTapTutorial(engine::Transform& uiTapPoint) {
    return Played<Abstract::TapTutorial>(std::make_shared<UiTapTutorial>(uiTapPoint));
}

std::shared_ptr<Abstract::TapTutorial> TutorialController::PlayUiTapTutorial(TutorialHandBehaviour& hand) {
    return Played<Abstract::TapTutorial>(std::make_shared<UiTapTutorial>(hand));
}

std::shared_ptr<Abstract::TutorialBase> TutorialController::PlayUiReleaseInputTutorial(const engine::Vec3& uiTapPos) {
    return Played<Abstract::TutorialBase>(std::make_shared<UiReleaseInputTutorial>(uiTapPos));
}

std::shared_ptr<Abstract::TutorialBase> TutorialController::PlayUiReleaseInputTutorial(engine::Transform& uiTapPoint) {
    return Played<Abstract::TutorialBase>(std::make_shared<UiReleaseInputTutorial>(uiTapPoint));
}

std::shared_ptr<SwerveTutorial> TutorialController::PlaySwerveTutorial(const engine::Vec3& leftPoint,
                                                                       const engine::Vec3& rightPoint) {
    return Played(std::make_shared<SwerveTutorial>(leftPoint, rightPoint));
}

std::shared_ptr<WorldTapTutorial> TutorialController::PlayWorldTapTutorial(const engine::Vec3& worldTapPos) {
    return Played(std::make_shared<WorldTapTutorial>(worldTapPos));
}

std::shared_ptr<WorldTapTutorial> TutorialController::PlayWorldTapTutorial(const engine::Transform& worldTapPoint) {
    return Played(std::make_shared<WorldTapTutorial>(worldTapPoint));
}

std::shared_ptr<WorldTapTutorial> TutorialController::PlayWorldTapTutorial(TutorialHandBehaviour& hand) {
    return Played(std::make_shared<WorldTapTutorial>(hand));
}

std::shared_ptr<UiDragTutorial> TutorialController::PlayUiDragTutorial(std::vector<engine::Vec3> uiPath) {
    return Played(std::make_shared<UiDragTutorial>(std::move(uiPath)));
}

std::shared_ptr<WorldDragTutorial> TutorialController::PlayWorldDragTutorial(const std::vector<engine::Vec3>& worldPath) {
    return Played(std::make_shared<WorldDragTutorial>(worldPath));
}

std::shared_ptr<WorldDragTutorial> TutorialController::PlayWorldDragTutorial(std::vector<engine::Ref<engine::Object>> worldPath) {
    return Played(std::make_shared<WorldDragTutorial>(std::move(worldPath)));
}

std::shared_ptr<PointToUiTargetTutorial> TutorialController::PlayPointToUiTargetTutorial(engine::RectTransform& uiTargetPoint) {
    return Played(std::make_shared<PointToUiTargetTutorial>(uiTargetPoint));
}

std::shared_ptr<PointToWorldTargetTutorial> TutorialController::PlayPointToWorldTargetTutorial(
    const engine::Transform& worldTargetPoint) {
    return Played(std::make_shared<PointToWorldTargetTutorial>(worldTargetPoint));
}

// Despite the Ui in the name, this overload makes a PointToWorldTargetTutorial; passing a Vec3
// instead of a RectTransform is what selects it.
std::shared_ptr<PointToWorldTargetTutorial> TutorialController::PlayPointToUiTargetTutorial(
    const engine::Vec3& worldTargetPosition) {
    return Played(std::make_shared<PointToWorldTargetTutorial>(worldTargetPosition));
}

}  // namespace Tavrin::Tutorial
