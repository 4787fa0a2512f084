/*
 * Drives the button, image, slider and floating joystick on a small canvas and checks what each
 * reports back. Value rules are checked by calling setters directly, while taps and drags go in as
 * pointer events at pixel positions and take effect as the world steps. The expected numbers
 * follow from the box layout, so moving or resizing a box changes them too.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/Button.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiTestScene.h"

namespace {

using engine::Vec2;

class Widgets : public ::testing::Test, public uitest::UiTestScene {};

// Counts calls per instance, so a test can tell which object's registration a removal took.
struct Listener {
    int calls = 0;
    void Clicked() { ++calls; }
};

TEST_F(Widgets, ButtonListenersAreRemovedByIdentity) {
    auto* canvas = MakeCanvas("Canvas");
    auto* button = Box("Button", canvas, 0, 0, 200, 200)->AddComponent<engine::Button>();
    Listener a, b;
    button->OnClick.Add(&Listener::Clicked, &a);
    button->OnClick.Add(&Listener::Clicked, &a);
    button->OnClick.Add(&Listener::Clicked, &b);
    // Takes out one registration of a, not both: the tap then reaches a once and b once. Matching
    // on the method alone could not tell a from b.
    button->OnClick.Remove(&Listener::Clicked, &a);
    Tap({100, 100});
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(b.calls, 1);

    button->RemoveAllListeners();
    Tap({100, 100});
    EXPECT_EQ(a.calls + b.calls, 2);
}

TEST_F(Widgets, ImageFillIsClampedAndNaNIsRefused) {
    auto* image = Box("Image", MakeCanvas("Canvas"), 0, 0, 10, 10)->GetComponent<engine::Image>();
    image->SetFillAmount(1.5f);
    EXPECT_EQ(image->FillAmount(), 1.0f);
    image->SetFillAmount(-2);
    EXPECT_EQ(image->FillAmount(), 0.0f);
    // NaN compares false with both bounds, so a plain clamp could let it through; the fill has to
    // stay at 0.
    image->SetFillAmount(NAN);
    EXPECT_EQ(image->FillAmount(), 0.0f);
    image->SetFillOrigin(7);  // horizontal fills start left or right
    EXPECT_EQ(image->FillOrigin(), 1);
}

TEST_F(Widgets, SliderClampsRoundsAndNotifiesOnChangeOnly) {
    auto* canvas = MakeCanvas("Canvas");
    auto* sliderObj = Box("Slider", canvas, 100, 100, 400, 40);
    auto* slider = sliderObj->AddComponent<engine::Slider>();
    auto& fill = Place(world.CreateObject("Fill", sliderObj), 0, 0, 0, 0);
    slider->SetFillRect(&fill);
    slider->SetMaxValue(10);
    std::vector<float> seen;
    auto token = slider->OnValueChanged.Subscribe([&](float v) { seen.push_back(v); });

    slider->SetValue(15);
    slider->SetValue(10);  // unchanged: no event
    slider->SetValue(NAN);
    // Lowering the maximum pulls the current 10 down to 5 and counts as a change, so it notifies.
    // 5 is whole already, so switching rounding on adds no event.
    slider->SetMaxValue(5);
    slider->SetWholeNumbers(true);
    slider->SetValue(3.4f);
    EXPECT_EQ(seen, (std::vector<float>{10, 5, 3}));
    EXPECT_EQ(fill.AnchorMax(), Vec2(0.6f, 1));

    slider->SetValueWithoutNotify(1);
    EXPECT_EQ(seen.size(), 3u);

    // Pressing and dragging along the rect sets the value.
    slider->SetWholeNumbers(false);
    engine::PointerScript s;
    // The rect spans x from 100 to 500. Pressing at 200 is a quarter of it, 0.25 * 5 = 1.25, and
    // moving to 400 gives 0.75 * 5 = 3.75; with whole numbers still on, neither could be reached.
    s.At(0).Down(0, {200, 120}).At(1).Move(0, {400, 120}).At(2).Up(0, {400, 120});
    s.Run(world);
    EXPECT_FLOAT_EQ(seen[seen.size() - 2], 1.25f);
    EXPECT_FLOAT_EQ(slider->Value(), 3.75f);
}

TEST_F(Widgets, FloatingJoystickAppearsAtTheTouchAndReadsTheDrag) {
    auto* canvas = MakeCanvas("Canvas");
    auto* area = Box("Area", canvas, 0, 0, 1080, 1000);
    auto* bg = Box("Background", area, 0, 0, 200, 200);
    auto& bgRect = *bg->GetComponent<engine::RectTransform>();
    bgRect.SetPivot({0.5f, 0.5f});
    auto* handle = world.CreateObject("Handle", bg);
    auto& handleRect = engine::RectTransform::Ensure(*handle);
    handleRect.SetSizeDelta({50, 50});
    auto* stick = area->AddComponent<engine::FloatingJoystick>();
    stick->SetBackground(&bgRect);
    stick->SetHandle(&handleRect);
    EXPECT_FALSE(bg->ActiveSelf());

    struct Step {
        Vec2 at;
        Vec2 expected;
    };
    // Offsets count from the touch at (300, 300) in units of the background's radius, 100: x = 350
    // gives 50 / 100 = 0.5. (600, 600) lies about 424 away, so the reading is cut to length 1 with
    // its direction kept.
    const Step steps[] = {
        {{305, 300}, {0.05f, 0}},     // under the drag threshold still moves the stick
        {{350, 300}, {0.5f, 0}},
        {{300, 250}, {0, -0.5f}},
        {{600, 600}, {std::sqrt(0.5f), std::sqrt(0.5f)}},  // clamped to the rim
    };
    auto& events = Events();
    events.PointerDown(0, {300, 300});
    world.Step();
    EXPECT_TRUE(bg->ActiveSelf());
    const auto r = bgRect.ScreenRect();
    EXPECT_NEAR(r.Center().x, 300, 1e-3f);
    EXPECT_NEAR(r.Center().y, 300, 1e-3f);
    for (const Step& s : steps) {
        events.PointerMove(0, s.at);
        world.Step();
        EXPECT_NEAR(stick->Horizontal(), s.expected.x, 1e-4f);
        EXPECT_NEAR(stick->Vertical(), s.expected.y, 1e-4f);
    }
    EXPECT_NEAR(handleRect.AnchoredPosition().x, 100 * std::sqrt(0.5f), 1e-3f);

    events.PointerUp(0, {600, 600});
    world.Step();
    EXPECT_EQ(stick->Direction(), Vec2(0));
    EXPECT_FALSE(bg->ActiveSelf());
}

}  // namespace
