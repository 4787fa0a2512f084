/*
 * Gives the game static functions to start, query and stop hand tutorials, so there is no instance
 * to create and the whole program shares one slot. The state is a pair, the active tutorial and
 * the subscription to its Stopped event, which Play sets together and OnActiveStopped and Reset
 * clear together. A caller may also stop the returned tutorial directly; the controller then
 * learns of it through the event.
 */
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/tutorial/ITutorial.h"
#include "game/tutorial/PointToUiTargetTutorial.h"
#include "game/tutorial/PointToWorldTargetTutorial.h"
#include "game/tutorial/SwerveTutorial.h"
#include "game/tutorial/TapTutorial.h"
#include "game/tutorial/UiDragTutorial.h"
#include "game/tutorial/UiReleaseInputTutorial.h"
#include "game/tutorial/UiTapTutorial.h"
#include "game/tutorial/WorldDragTutorial.h"
#include "game/tutorial/WorldTapTutorial.h"

namespace Tavrin::Tutorial {

// Plays at most one hand tutorial at a time. Each factory builds a tutorial (which places the
// shared hand), passes it to Play and returns it, also when Play ignored it because another one
// is playing.
class TutorialController {
public:
    using ITutorial = Tutorials::Abstract::ITutorial;

    static bool IsTutorialActive();
    // The pointer is borrowed: the controller gives up its share when the tutorial stops, so hold
    // a shared_ptr to use the tutorial beyond that.
    static ITutorial* ActiveTutorial();
    // Ignored while another tutorial plays.
    static void Play(const std::shared_ptr<ITutorial>& tutorial);
    static void StopActiveTutorial();
    // Forgets the active tutorial without stopping it (a new world in tests).
    static void Reset();

    // By the time a factory returns, the start has happened or been ignored. An onStop set on the
    // result still runs at the stop, but an onPlay set on it comes too late for that start.
    static std::shared_ptr<Tutorials::Abstract::TapTutorial> PlayUiTapTutorial(const engine::Vec3& uiTapPos);
    static std::shared_ptr<Tutorials::Abstract::TapTutorial> PlayUiTapTutorial(engine::Transform& uiTapPoint);
    static std::shared_ptr<Tutorials::Abstract::TapTutorial> PlayUiTapTutorial(TutorialHandBehaviour& hand);
    static std::shared_ptr<Tutorials::Abstract::TutorialBase> PlayUiReleaseInputTutorial(const engine::Vec3& uiTapPos);
    static std::shared_ptr<Tutorials::Abstract::TutorialBase> PlayUiReleaseInputTutorial(engine::Transform& uiTapPoint);
    static std::shared_ptr<Tutorials::SwerveTutorial> PlaySwerveTutorial(const engine::Vec3& leftPoint,
                                                                         const engine::Vec3& rightPoint);
    static std::shared_ptr<Tutorials::WorldTapTutorial> PlayWorldTapTutorial(const engine::Vec3& worldTapPos);
    static std::shared_ptr<Tutorials::WorldTapTutorial> PlayWorldTapTutorial(const engine::Transform& worldTapPoint);
    static std::shared_ptr<Tutorials::WorldTapTutorial> PlayWorldTapTutorial(TutorialHandBehaviour& hand);
    static std::shared_ptr<Tutorials::UiDragTutorial> PlayUiDragTutorial(std::vector<engine::Vec3> uiPath);
    static std::shared_ptr<Tutorials::WorldDragTutorial> PlayWorldDragTutorial(const std::vector<engine::Vec3>& worldPath);
    static std::shared_ptr<Tutorials::WorldDragTutorial> PlayWorldDragTutorial(
        std::vector<engine::Ref<engine::Object>> worldPath);
    static std::shared_ptr<Tutorials::PointToUiTargetTutorial> PlayPointToUiTargetTutorial(
        engine::RectTransform& uiTargetPoint);
    static std::shared_ptr<Tutorials::PointToWorldTargetTutorial> PlayPointToWorldTargetTutorial(
        const engine::Transform& worldTargetPoint);
    static std::shared_ptr<Tutorials::PointToWorldTargetTutorial> PlayPointToUiTargetTutorial(
        const engine::Vec3& worldTargetPosition);

private:
    // T must derive from ITutorial for the call to Play. Callers name a base as T where they
    // return the tutorial as that base.
    template <class T>
    static std::shared_ptr<T> Played(std::shared_ptr<T> tutorial) {
        Play(tutorial);
        return tutorial;
    }
    static void OnActiveStopped();

    // Shared ownership, so a tutorial keeps running even if the caller discards the returned
    // pointer; null means the slot is free.
    static inline std::shared_ptr<ITutorial> _activeTutorial;
    static inline engine::Subscription _stoppedToken;
};

}  // namespace Tavrin::Tutorial
