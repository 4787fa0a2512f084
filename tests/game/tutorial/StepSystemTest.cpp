/*
 * Runs the tutorial step controller inside a scene loaded from JSON text, from the first frame
 * through level starts, pointer drags and screen closes to the progress string in the preference
 * store. Boot loads the scene and looks up the controller and its drag sequence. Tests then start
 * a level, drag, and compare the stored string with one built by Record and Progress. Saved
 * progress has to be put in the store before Boot, because the controller reads it while it
 * initialises. Static registries are shared with other tests in the process, so they are reset
 * around each test.
 */
#include <gtest/gtest.h>

#include <string>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/PointerScript.h"
#include "engine/prefs/ScopedPreferencesStore.h"
#include "engine/scene/SceneLoader.h"
#include "engine/types/EngineTypes.h"
#include "game/navigation/NavigationTypes.h"
#include "game/shell/InputController.h"
#include "game/shell/LevelBehaviour.h"
#include "game/shell/LevelFlowTypes.h"
#include "game/tutorial/MoveWithJoystickSequence.h"
#include "game/tutorial/MoveWithJoystickStep.h"
#include "game/tutorial/TutorialStepController.h"
#include "game/tutorial/TutorialTypes.h"
#include "TutorialFixture.h"

namespace tutorial_test {
namespace {

using Plugins::QorvStats::PlayerStats;
using Tavrin::Tutorial::StepSystem::TutorialStepController;
using Tavrin::Tutorial::StepSystem::Data::TutorialSequenceType;
using Tavrin::Tutorial::StepSystem::Sequences::MoveWithJoystickSequence;
using Tavrin::Tutorial::StepSystem::Sequences::Abstract::TutorialSequence;

// Goes into the scene as the drag sequence's _steps array. The strings p1 and p2 are the ids of
// the two Path points, so this hand path runs from x = 100 to x = 500 at y = 500.
constexpr const char* kOneDragStep = R"([{"type": "MoveWithJoystickStep", "fields": {"_handPathTransforms": ["p1", "p2"]}}])";
// The second step names the same points in reverse, which lets a test tell from the front of the
// hand path which step is active: (100, 500) for the first and (500, 500) for the second.
constexpr const char* kTwoDragSteps =
    R"([{"type": "MoveWithJoystickStep", "fields": {"_handPathTransforms": ["p1", "p2"]}},
        {"type": "MoveWithJoystickStep", "fields": {"_handPathTransforms": ["p2", "p1"]}}])";

// The boot scene's tutorial part, read from scene data: the navigation managers, the touch
// catcher, a level, the hand with its caption bubble, and the step controller with both sequences.
std::string SceneText(const std::string& dragSteps) {
    // The text is a format string, so literal braces are doubled and {0} is the one place filled
    // in. The inserted steps are not scanned again, which is why the step constants above use
    // single braces. Fields such as _hand or _raycastCatcher refer to other parts of the scene by
    // their id, so an id has to be changed together with its references.
    return fmt::format(R"({{"objects": [
  {{"name": "Screens", "components": [{{"type": "Canvas", "fields": {{"sortingOrder": 20}}}}], "children": [
    {{"name": "Popups", "components": [{{"type": "PopupManager"}}]}},
    {{"name": "Overlays", "components": [{{"type": "OverlayManager"}}]}}]}},
  {{"name": "UI", "components": [{{"type": "Canvas", "fields": {{"sortingOrder": -10}}}}, {{"type": "GraphicRaycaster"}}], "children": [
    {{"name": "Catcher", "components": [
      {{"type": "RectTransform", "fields": {{"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}}},
      {{"type": "Image", "id": "catcherImage", "fields": {{"color": [1, 1, 1, 0]}}}},
      {{"type": "InputController", "fields": {{"_raycastCatcher": "catcherImage"}}}}]}}]}},
  {{"name": "Level", "components": [{{"type": "LevelBehaviour"}}]}},
  {{"name": "Path", "children": [
    {{"name": "P1", "id": "p1", "transform": {{"position": [100, 500, 0]}}}},
    {{"name": "P2", "id": "p2", "transform": {{"position": [500, 500, 0]}}}},
    {{"name": "Arrow", "id": "arrow", "active": false}}]}},
  {{"name": "TutorialCanvas", "components": [{{"type": "Canvas", "id": "handCanvas", "fields": {{"sortingOrder": 5}}}}], "children": [
    {{"name": "Hand", "components": [{{"type": "TutorialHandBehaviour", "id": "hand", "fields": {{
        "_pivot": "pivot", "_rotationPivot": "rotationPivot", "_center": "center", "_tapIcon": "tapIcon",
        "_handImage": "handImage", "_pointerDownTarget": "pressed", "_pointTarget": "pointing",
        "_texts": {{"m_keys": ["Top"], "m_values": ["topBubble"]}}, "_canvas": "handCanvas"}}}}],
     "children": [{{"name": "RotationPivot", "id": "rotationPivot", "children": [
       {{"name": "Pivot", "id": "pivot", "children": [
         {{"name": "Center", "id": "center", "children": [
           {{"name": "HandImage", "components": [{{"type": "Image", "id": "handImage", "fields": {{"raycastTarget": false}}}}]}},
           {{"name": "TapIcon", "components": [{{"type": "Image", "id": "tapIcon", "fields": {{"raycastTarget": false}}}}]}}]}},
         {{"name": "Pressed", "id": "pressed", "transform": {{"position": [0, -20, 0]}}}},
         {{"name": "Pointing", "id": "pointing"}}]}},
       {{"name": "TopBubble", "components": [{{"type": "TutorialTextBehaviour", "id": "topBubble",
           "fields": {{"_textField": "topLabel", "_content": "topContent"}}}}],
        "children": [{{"name": "Content", "id": "topContent", "active": false, "children": [
          {{"name": "Label", "components": [{{"type": "Label", "id": "topLabel"}}]}}]}}]}}]}}]}}]}},
  {{"name": "TutorialResources", "components": [{{"type": "TutorialResources", "fields": {{"_hand": "hand"}}}}]}},
  {{"name": "Tutorials", "components": [{{"type": "TutorialStepController", "fields": {{"_sequences": [
    {{"type": "MoveWithJoystickSequence", "fields": {{"_id": "MoveWithJoystickSequence", "_steps": {0}}}}},
    {{"type": "SwerveSequence", "fields": {{"_id": "SwerveSequence", "_steps": [
      {{"type": "SwerveStep", "fields": {{"_leftPointTransform": "p1", "_rightPointTransform": "p2", "_arrow": "arrow"}}}}]}}}}]}}}}]}}
]}})",
                       dragSteps);
}

// Stands apart from TutorialFixture because the hand, managers and controller come from scene data
// here, not from code. Only ResetStatics, TestPopup and the using declarations are taken from that
// header.
class StepSystemTest : public ::testing::Test {
protected:
    // Statics are cleared before the type registrations, so state left by an earlier test is gone
    // by the time a scene is read. The registrations have to be done before LoadText, which looks
    // up components and steps by type name.
    StepSystemTest() {
        ResetStatics();
        engine::RegisterEngineTypes();
        KestrumNavigation::RegisterNavigationTypes();
        RegisterLevelFlowTypes();
        RegisterTutorialTypes();
    }
    // The world is shut down while the statics and the store still exist, and the reset follows.
    // The members themselves are destroyed after this body.
    ~StepSystemTest() override {
        world.Shutdown();
        ResetStatics();
    }

    // Loads the scene (the stat store started first unless asked not to) and runs its first frame.
    void Boot(const std::string& dragSteps = kOneDragStep, bool startStats = true) {
        // Passing false leaves the stat store unstarted, so a test can watch the controller wait
        // for it.
        if (startStats) PlayerStats::Initialize(Game::Scripts::Models::PlayerData::Stats);
        // An ASSERT macro returns from the function it stands in, which requires Boot to return
        // void.
        ASSERT_TRUE(engine::SceneLoader::LoadText(world, SceneText(dragSteps), "TutorialScene.json"));
        // A popup screen, added in code (popup views are abstract in scene data).
        popups = KestrumNavigation::Nav::Popup();
        // The popup and overlay managers come from the loaded scene, so they can be fetched only
        // after LoadText. The test views are attached beneath them and registered under the same
        // string as their ContentType, the name the tests later use to open them.
        overlays = KestrumNavigation::Nav::Overlay();
        engine::Object* p = world.CreateObject("TestPopup", &popups->GetObject());
        auto* view = p->AddComponent<TestPopup>();
        view->ContentType = "TestPopup";
        p->SetActive(false);
        popups->AddDefinition("TestPopup", view);
        engine::Object* o = world.CreateObject("TestOverlay", &overlays->GetObject());
        auto* ov = o->AddComponent<KestrumNavigation::Models::OverlayView>();
        ov->ContentType = "TestOverlay";
        o->SetActive(false);
        overlays->AddDefinition("TestOverlay", ov);
        // The controller is examined only after this first frame. Tests that expect IsInitialized
        // right after Boot rely on it.
        world.Step();
        controller = TutorialStepController::Instance();
        ASSERT_NE(controller, nullptr);
        // FindSequence returns the base type, and the cast holds because the scene declares this
        // entry as a MoveWithJoystickSequence. A null result stays null through the cast and is
        // caught by the next check.
        drag = static_cast<MoveWithJoystickSequence*>(controller->FindSequence(TutorialSequenceType::MoveWithJoystickSequence));
        ASSERT_NE(drag, nullptr);
    }
    // Stands for the player entering a level, and calling it again stands for another level start
    // in the same world.
    void StartLevel() { world.FindFirst<LevelBehaviour>()->Initialize({}); }
    // Sends pointer 0 across the screen as input, so the scene's Catcher and InputController take
    // part in ending the step. StepsTest skips that part and raises the drag event itself.
    void Drag() {
        engine::PointerScript script;
        script.Drag(0, {300, 900}, {700, 900}, 4);
        script.Run(world, 2);
    }
    // Converts seconds to whole frames at 60 per second, and the added 0.5 rounds to the nearest
    // frame. For example, 1.5 gives 90.5, cut to 90 frames.
    void StepSeconds(double s) { world.Step(static_cast<int>(s * 60 + 0.5)); }
    std::string Stored() { return store->GetString("TutorialSaveData"); }
    // Builds one record exactly as it is stored, since the tests compare whole strings and a
    // change in key order or spacing would fail them. Record(1, false, 0) gives
    // {"Id":1,"IsCompleted":false,"ActiveStepIndex":0}. Id 1 is the drag sequence and id 2 the
    // swerve sequence.
    static std::string Record(int id, bool completed, int index) {
        return fmt::format(R"({{"Id":{},"IsCompleted":{},"ActiveStepIndex":{}}})", id, completed, index);
    }
    static std::string Progress(const std::string& records) { return R"({"Sequences":[)" + records + "]}"; }
    Tavrin::Tutorial::TutorialHandBehaviour* Hand() { return TutorialResources::Instance()->Hand(); }
    // Looks for the bubble at the top position and also requires the drag step's text, so a bubble
    // showing another caption counts as not shown. With no top bubble the answer is false.
    bool CaptionShown() {
        for (const auto& [position, bubble] : Hand()->Texts())
            if (position == TextPosition::Top && bubble) return bubble->IsShown() && bubble->Text() == "Drag to Move";
        return false;
    }

    // Members are destroyed in reverse order, so the world goes first and the log capture and
    // store outlive it.
    engine::ScopedPreferencesStore store;
    engine::ScopedLogCapture log;
    engine::World world;
    // These pointers are null until Boot fills them and own nothing. They point into the loaded
    // scene and are of no use once the world has shut down.
    TutorialStepController* controller = nullptr;
    MoveWithJoystickSequence* drag = nullptr;
    KestrumNavigation::PopupManager* popups = nullptr;
    KestrumNavigation::OverlayManager* overlays = nullptr;
};

// With nothing stored, one record per scene sequence is written during the first frame. The
// unsaved-changes check shows that the text was also committed, not merely set.
TEST_F(StepSystemTest, FirstStartListsEverySequenceAsOpenAndCommitsAtOnce) {
    Boot();
    EXPECT_TRUE(controller->IsInitialized());
    EXPECT_EQ(Stored(), Progress(Record(1, false, 0) + "," + Record(2, false, 0)));
    EXPECT_FALSE(store->HasUnsavedChanges());
}

// Id 7 matches no sequence in the scene and id 2 appears twice, yet the three records come back
// unchanged and in place. Id 1 had no record, so it is added at the end.
TEST_F(StepSystemTest, StoredRecordsKeepTheirOrderAndForeignOnesStayUntouched) {
    store->SetString("TutorialSaveData", Progress(Record(7, true, 3) + "," + Record(2, true, 0) + "," + Record(2, false, 5)));
    Boot();
    EXPECT_EQ(Stored(),
              Progress(Record(7, true, 3) + "," + Record(2, true, 0) + "," + Record(2, false, 5) + "," + Record(1, false, 0)));
    // The first of two records with one id is the one used.
    EXPECT_TRUE(controller->FindSequence(TutorialSequenceType::SwerveSequence)->IsCompleted());
}

TEST_F(StepSystemTest, LevelStartShowsTheDragHandAndTheFirstDragCompletesAndSavesTheSequence) {
    Boot();
    int completions = 0, stepChanges = 0;
    auto t1 = drag->Completed.Subscribe([&](TutorialSequence&) { ++completions; });
    auto t2 = drag->StepCompleted.Subscribe([&] { ++stepChanges; });
    StartLevel();
    EXPECT_TRUE(drag->IsActive());
    EXPECT_TRUE(controller->IsSequenceActive(TutorialSequenceType::MoveWithJoystickSequence));
    EXPECT_TRUE(CaptionShown());
    StepSeconds(1.5);
    // Both path points lie at y = 500, so the height must hold while x has moved on from its start
    // at 100.
    EXPECT_NEAR(Hand()->GetTransform().Position().y, 500, 1);  // on its path
    EXPECT_GT(Hand()->GetTransform().Position().x, 100);

    Drag();
    EXPECT_EQ(completions, 1);
    // The sequence has one step, and finishing the last step raises Completed but not
    // StepCompleted. The stored step index therefore stays at 0 while IsCompleted turns true.
    EXPECT_EQ(stepChanges, 0);
    EXPECT_FALSE(drag->IsActive());
    EXPECT_FALSE(TutorialController::IsTutorialActive());
    EXPECT_FALSE(CaptionShown());
    EXPECT_EQ(Stored(), Progress(Record(1, true, 0) + "," + Record(2, false, 0)));
    EXPECT_FALSE(store->HasUnsavedChanges());

    // Later levels find nothing to run.
    StartLevel();
    EXPECT_FALSE(drag->IsActive());
    EXPECT_FALSE(TutorialController::IsTutorialActive());
}

// The completed record is in the store before Boot, so initialisation leaves the sequence without
// a level listener and without queued steps. The level start then has nothing to reach.
TEST_F(StepSystemTest, ACompletedSequenceIsNotPreparedAndNeverRunsAgain) {
    store->SetString("TutorialSaveData", Progress(Record(1, true, 0)));
    Boot();
    EXPECT_FALSE(drag->ListensToLevelStarts());
    EXPECT_TRUE(drag->StepQueue().empty());
    StartLevel();
    EXPECT_FALSE(drag->IsActive());
    EXPECT_FALSE(TutorialController::IsTutorialActive());
}

// The second level start must neither restart nor finish the running step, so the stored text is
// still the initial one. The later drag completes the sequence as usual.
TEST_F(StepSystemTest, AnotherLevelStartBeforeTheDragKeepsTheStepRunningUntilThePlayerDrags) {
    Boot();
    StartLevel();
    StepSeconds(0.5);
    StartLevel();
    EXPECT_TRUE(drag->IsActive());
    EXPECT_TRUE(TutorialController::IsTutorialActive());
    EXPECT_EQ(Stored(), Progress(Record(1, false, 0) + "," + Record(2, false, 0)));
    Drag();
    EXPECT_EQ(Stored(), Progress(Record(1, true, 0) + "," + Record(2, false, 0)));
}

TEST_F(StepSystemTest, StartedComesAfterTheFirstStepStartsAndBeforeTheSequenceIsActive) {
    Boot();
    // Both flags begin at the opposite of what is expected, so the test also fails if Started is
    // never raised.
    bool stepStarted = false, activeAtStart = true;
    auto token = drag->Started.Subscribe([&](TutorialSequence& s) {
        stepStarted = s.ActiveStep() && s.ActiveStep()->IsStarted();
        activeAtStart = s.IsActive();
    });
    StartLevel();
    EXPECT_TRUE(stepStarted);
    EXPECT_FALSE(activeAtStart);
}

// The first drag moves the index from 0 to 1 and raises StepCompleted. The second raises Completed
// instead and leaves the index at 1, so the step count stays at one.
TEST_F(StepSystemTest, EachStepChangeIsSavedAndOnlyTheLastStepCompletesTheSequence) {
    Boot(kTwoDragSteps);
    int completions = 0, stepChanges = 0;
    auto t1 = drag->Completed.Subscribe([&](TutorialSequence&) { ++completions; });
    auto t2 = drag->StepCompleted.Subscribe([&] { ++stepChanges; });
    StartLevel();
    Drag();
    EXPECT_EQ(stepChanges, 1);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(Stored(), Progress(Record(1, false, 1) + "," + Record(2, false, 0)));
    // The second step's path runs the other way.
    auto* step = dynamic_cast<Tavrin::Tutorial::StepSystem::Steps::MoveWithJoystickStep*>(drag->ActiveStep());
    // The cast gives null if the active step is missing or of another kind, so this check guards
    // the path lookup below.
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->HandPath().front(), engine::Vec3(500, 500, 0));
    Drag();
    EXPECT_EQ(stepChanges, 1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Stored(), Progress(Record(1, true, 1) + "," + Record(2, false, 0)));
}

TEST_F(StepSystemTest, APopupShownAtLevelStartHoldsTheSequenceUntilAllPopupsHaveClosed) {
    Boot();
    // Registering only queues the popup, which appears on the next frame. A queued popup already
    // holds the sequence back, as the first level start shows.
    popups->Register("TestPopup", KestrumNavigation::Models::NavigationType::Stack);
    StartLevel();  // queued, not yet shown
    EXPECT_FALSE(drag->IsActive());
    world.Step();
    ASSERT_NE(popups->ActivePopupView(), nullptr);
    StartLevel();  // refused again while the popup shows
    EXPECT_TRUE(drag->IsWaitingForScreens());
    popups->CloseNow();
    // No further level start is made here. The sequence begins by itself once the popup has
    // closed, within this second of frames.
    StepSeconds(1.0);
    EXPECT_TRUE(drag->IsActive());
    EXPECT_FALSE(drag->IsWaitingForScreens());
    // One close starts it once: the step is still running, waiting for the player.
    EXPECT_TRUE(drag->ActiveStep() && drag->ActiveStep()->IsStarted());
    EXPECT_EQ(Stored(), Progress(Record(1, false, 0) + "," + Record(2, false, 0)));
}

TEST_F(StepSystemTest, AnOverlayShownAtLevelStartHoldsTheSequenceUntilItCloses) {
    Boot();
    // The overlay view is returned at once, so no frame is needed before the level start, unlike
    // with the queued popup.
    ASSERT_NE(overlays->Open("TestOverlay"), nullptr);
    StartLevel();
    EXPECT_FALSE(drag->IsActive());
    overlays->Close();
    StepSeconds(1.0);
    EXPECT_EQ(overlays->ActiveOverlayView(), nullptr);
    EXPECT_TRUE(drag->IsActive());
}

// The saved record says the drag sequence is complete. Had the controller initialised without the
// stat store, a fresh record could have replaced it, so the test checks that the completion
// survives the late start.
TEST_F(StepSystemTest, TheControllerWaitsForTheStatStoreRatherThanOverwriteTheSavedProgress) {
    store->SetString("TutorialSaveData", Progress(Record(1, true, 0)));
    Boot(kOneDragStep, false);
    EXPECT_FALSE(controller->IsInitialized());
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "stat store"));
    PlayerStats::Initialize(Game::Scripts::Models::PlayerData::Stats);
    // One frame after the stat store starts is enough for the controller to initialise. The swerve
    // record, absent from the saved text, is added then.
    world.Step();
    EXPECT_TRUE(controller->IsInitialized());
    EXPECT_TRUE(drag->IsCompleted());
    EXPECT_EQ(Stored(), Progress(Record(1, true, 0) + "," + Record(2, false, 0)));
}

TEST_F(StepSystemTest, AnUnknownStepKindIsAnErrorNamingTheFileAndPlace) {
    PlayerStats::Initialize(Game::Scripts::Models::PlayerData::Stats);
    // LoadText is called directly because Boot asserts that loading succeeds. The expected place,
    // _steps/0/type, reads as the type key of element 0 in the _steps array.
    EXPECT_FALSE(engine::SceneLoader::LoadText(world, SceneText(R"([{"type": "JumpStep"}])"), "TutorialScene.json"));
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "TutorialScene.json"));
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "_steps/0/type"));
}

}  // namespace
}  // namespace tutorial_test
