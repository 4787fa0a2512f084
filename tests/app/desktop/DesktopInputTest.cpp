/*
 * Feeds SDL events to the desktop input and checks which pointer, pause, back and quit signals
 * come out. The fixture puts a full-screen pad in a 1080x1920 world, and a component on it logs
 * what arrives. Events go either through SDL's queue, pushed and then pumped by a frame, or
 * straight into the handler. The world is stepped before the log is compared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <SDL.h>

#include "app/desktop/DesktopInput.h"
#include "engine/core/World.h"
#include "engine/input/EventSystem.h"
#include "engine/input/PointerHandlers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

// Logs the order of calls in kinds and the pointer positions beside it. Pause and resume add a
// kind without a position, so the two vectors match index by index only until the first pause.
class Trace : public engine::Component,
              public engine::IPointerDownHandler,
              public engine::IPointerUpHandler,
              public engine::IBeginDragHandler,
              public engine::IDragHandler,
              public engine::IEndDragHandler {
public:
    void OnPointerDown(const engine::PointerEventData& d) override { Note("down", d); }
    void OnPointerUp(const engine::PointerEventData& d) override { Note("up", d); }
    void OnBeginDrag(const engine::PointerEventData& d) override { Note("begin", d); }
    void OnDrag(const engine::PointerEventData& d) override { Note("drag", d); }
    void OnEndDrag(const engine::PointerEventData& d) override { Note("end", d); }
    void OnAppPause(bool paused) override { kinds.push_back(paused ? "pause" : "resume"); }

    std::vector<std::string> kinds;
    std::vector<engine::Vec2> positions;

private:
    void Note(const char* kind, const engine::PointerEventData& d) {
        kinds.push_back(kind);
        positions.push_back(d.position);
    }
};

class DesktopInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        // SDL's queue is shared by the whole process, so events left from before could enter this
        // test's log.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        // A full-screen image that records what reaches it; the window is half the screen size.
        engine::Object* canvas = world.CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::GraphicRaycaster>();
        engine::Object* pad = world.CreateObject("Pad", canvas);
        auto& rt = engine::RectTransform::Ensure(*pad);
        rt.SetAnchors({0, 0}, {1, 1});
        rt.SetSizeDelta({0, 0});
        pad->AddComponent<engine::Image>();
        trace = pad->AddComponent<Trace>();
        input.SetWindowSize(540, 960);
    }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

    static void Push(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        // Motion and button events keep their coordinates in different union members, so the type
        // decides which to fill. The zeroed device id differs from the one SDL gives its touch
        // copies.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
    void Frame() {
        // Pump before stepping, so that an event pushed for this frame has been handled when the
        // world steps.
        input.PumpEvents();
        world.Step();
    }

    engine::World world;  // 1080x1920 screen
    app::DesktopInput input{world};
    Trace* trace = nullptr;
};

TEST_F(DesktopInputTest, ScriptedMouseDragArrivesAsPointerEventsInScreenSpace) {
    Push(SDL_MOUSEBUTTONDOWN, 100, 900);  // near the window's bottom left
    Frame();
    for (int x = 120; x <= 200; x += 40) {
        Push(SDL_MOUSEMOTION, x, 880);
        Frame();
    }
    Push(SDL_MOUSEBUTTONUP, 200, 880);
    Frame();

    // Three moves give three drags, and the first of them also gives the begin. The release is
    // told before the end of the drag.
    EXPECT_EQ(trace->kinds, (std::vector<std::string>{"down", "begin", "drag", "drag", "drag", "up", "end"}));
    ASSERT_FALSE(trace->positions.empty());
    // Window (100, 900) from the top left of 540x960 is screen (200, 120) of 1080x1920.
    EXPECT_FLOAT_EQ(trace->positions.front().x, 200);
    EXPECT_FLOAT_EQ(trace->positions.front().y, 120);
    // The last position is window (200, 880): x = 200 * 2 = 400 and y = (960 - 880) * 2 = 160.
    EXPECT_FLOAT_EQ(trace->positions.back().x, 400);
    EXPECT_FLOAT_EQ(trace->positions.back().y, 160);  // moving up the window moves up the screen
}

TEST_F(DesktopInputTest, BackFocusAndCloseReachTheGame) {
    int backs = 0;
    auto token = app::DesktopInput::BackPressed.Subscribe([&] { ++backs; });
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    input.Handle(key);
    key.key.repeat = 1;  // held keys don't repeat the back button
    input.Handle(key);
    EXPECT_EQ(backs, 1);

    // A press held when focus goes is cancelled, and pause is told once per change.
    Push(SDL_MOUSEBUTTONDOWN, 100, 100);
    Frame();
    SDL_Event win{};
    win.type = SDL_WINDOWEVENT;
    // Losing focus and being minimised must together give one pause, and the restore one resume.
    // The "up" in the log has no button release behind it: it comes from the cancelled press.
    for (Uint8 ev : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}) {
        win.window.event = ev;
        input.Handle(win);
    }
    world.Step();
    EXPECT_EQ(trace->kinds, (std::vector<std::string>{"down", "up", "pause", "resume"}));
    EXPECT_FALSE(input.Paused());

    EXPECT_FALSE(input.QuitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    input.Handle(quit);
    EXPECT_TRUE(input.QuitRequested());
}

TEST_F(DesktopInputTest, TouchUsesFingersAndSkipsSdlsMouseCopies) {
    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    f.tfinger.fingerId = 77;
    // SDL gives finger positions as fractions of the window from its top left, so x = 0.25 * 1080
    // = 270 and, once flipped, y = (1 - 0.75) * 1920 = 480.
    f.tfinger.x = 0.25f;
    f.tfinger.y = 0.75f;
    input.Handle(f);
    SDL_Event copy{};
    copy.type = SDL_MOUSEBUTTONDOWN;
    // SDL marks a mouse event made from a touch with this id; if it got through, a second press
    // could reach the pad.
    copy.button.which = SDL_TOUCH_MOUSEID;
    copy.button.button = SDL_BUTTON_LEFT;
    input.Handle(copy);
    f.type = SDL_FINGERUP;
    input.Handle(f);
    world.Step();
    ASSERT_EQ(trace->kinds, (std::vector<std::string>{"down", "up"}));
    EXPECT_FLOAT_EQ(trace->positions[0].x, 270);
    EXPECT_FLOAT_EQ(trace->positions[0].y, 480);
}

}  // namespace
