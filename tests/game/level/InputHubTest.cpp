/*
 * Feeds pointer scripts to the event system and records what InputController raises in answer.
 * RecordInput turns the static input events into text in one list, so a single comparison covers
 * their order and positions. The tests call it after booting, which keeps start-up out of the
 * list, and use Toggle to see that a closed gate holds back both the events and an attached
 * joystick.
 */
#include "LevelFlowFixture.h"

#include "engine/ui/FloatingJoystick.h"

namespace level_test {

class InputHubTest : public LevelFlowTest {
protected:
    // Every input event as text, positions included.
    void RecordInput() {
        auto at = [](const char* name, engine::Vec3 p) { return fmt::format("{}({},{},{})", name, p.x, p.y, p.z); };
        _input.push_back(InputController::PointerDown.Subscribe([this] { input.push_back("PointerDown"); }));
        // The local helper at is captured by copy, since the handlers run long after RecordInput
        // has returned.
        _input.push_back(InputController::PointerUp.Subscribe([=, this](engine::Vec3 p) { input.push_back(at("PointerUp", p)); }));
        _input.push_back(InputController::DragBegin.Subscribe([=, this](engine::Vec3 p) { input.push_back(at("DragBegin", p)); }));
        _input.push_back(InputController::Dragging.Subscribe([=, this](engine::Vec3 p) { input.push_back(at("Dragging", p)); }));
        _input.push_back(InputController::DragEnd.Subscribe([=, this](engine::Vec3 p) { input.push_back(at("DragEnd", p)); }));
    }
    void Script(const engine::PointerScript& script) {
        auto& events = world.GetSystem<engine::EventSystem>();
        // Script frames count from 0, and each is fed before the step that handles it. The step
        // after the loop lets anything raised a frame late arrive.
        for (int f = 0; f < script.Length(); ++f) {
            script.Feed(events, f);
            Step();
        }
        Step();
    }
    Trace input;

private:
    // Declared after input and so destroyed before it: the handlers that write to that list go
    // first.
    std::vector<engine::Subscription> _input;
};

TEST_F(InputHubTest, DragOverThePlayAreaIsRepublishedWithScreenPositions) {
    Boot();
    Step();
    RecordInput();
    engine::PointerScript s;
    s.At(0).Down(0, {100, 200}).At(1).Move(0, {150, 200}).At(2).Move(0, {200, 210}).At(3).Up(0, {200, 210});
    Script(s);
    // The first move raises both DragBegin and Dragging at the same point, and on release
    // PointerUp comes before DragEnd.
    EXPECT_EQ(input, (Trace{"PointerDown", "DragBegin(150,200,0)", "Dragging(150,200,0)", "Dragging(200,210,0)",
                            "PointerUp(200,210,0)", "DragEnd(200,210,0)"}));
}

TEST_F(InputHubTest, WithInputOffNothingIsRaisedAndNothingReplays) {
    Boot();
    Step();
    RecordInput();
    InputController::instance()->Toggle(false);
    engine::PointerScript s;
    s.Drag(0, {100, 200}, {300, 200}, 3);
    Script(s);
    EXPECT_TRUE(input.empty());
    // The drag made while input was off must be dropped, not kept: switching on again raises
    // nothing.
    InputController::instance()->Toggle(true);
    Step(2);
    EXPECT_TRUE(input.empty());
}

TEST_F(InputHubTest, ToggleDrivesAnAttachedJoystick) {
    Boot();
    Step();
    auto* hub = InputController::instance();
    hub->Toggle(false);  // no joystick: only the switch changes
    EXPECT_FALSE(hub->isActive);
    hub->Toggle(true);

    auto* joystick = hub->GetObject().AddComponent<engine::FloatingJoystick>();
    hub->floatingJoystick = joystick;
    hub->Toggle(false);
    EXPECT_FALSE(joystick->Enabled());
    engine::PointerScript s;
    // No release is scripted, so the pointer is still down when IsHeld is checked; an accepted
    // press would show there.
    s.At(0).Down(0, {500, 500}).At(2).Move(0, {600, 500});
    Script(s);
    EXPECT_FALSE(joystick->IsHeld()) << "a closed gate takes no press";
    // The pointer is let go before the gate opens, so the joystick is not enabled under a held
    // press.
    world.GetSystem<engine::EventSystem>().PointerUp(0, {600, 500});
    Step();
    hub->Toggle(true);
    EXPECT_TRUE(joystick->Enabled());
}

}  // namespace level_test
