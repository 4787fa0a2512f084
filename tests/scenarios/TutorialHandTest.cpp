#include "tests/scenarios/ScenarioFixture.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include <nlohmann/json.hpp>
#include <stb_image.h>

#include "app/desktop/DesktopInput.h"
#include "app/desktop/Screenshot.h"
#include "engine/scene/DataFolder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "game/navigation/BlackenManager.h"
#include "game/navigation/PanelManager.h"
#include "game/navigation/PanelView.h"
#include "game/navigation/PopupManager.h"
#include "game/shell/GameContentTypes.h"
#include "game/tutorial/TutorialHandBehaviour.h"
#include "game/tutorial/TutorialTextBehaviour.h"

namespace scenarios {
namespace {

using Tavrin::Tutorial::TutorialHandBehaviour;
using Tavrin::Tutorial::TutorialTextBehaviour;

// The shipped tutorial hand as a player sees it: the hand picture, its tap mark and its captions.
struct HandView {
    TutorialHandBehaviour* hand = nullptr;
    engine::Image* picture = nullptr;
    engine::Image* tapMark = nullptr;
    engine::Canvas* canvas = nullptr;

    explicit HandView(engine::World& world) {
        hand = world.FindFirst<TutorialHandBehaviour>();
        if (!hand) return;
        engine::Object* center = world.Find("TutorialCanvas/Hand/RotationPivot/Pivot/Center");
        if (center) {
            if (engine::Object* o = world.Find("TutorialCanvas/Hand/RotationPivot/Pivot/Center/HandImage"))
                picture = o->GetComponent<engine::Image>();
            if (engine::Object* o = world.Find("TutorialCanvas/Hand/RotationPivot/Pivot/Center/TapIcon"))
                tapMark = o->GetComponent<engine::Image>();
        }
        if (engine::Object* o = world.Find("TutorialCanvas")) canvas = o->GetComponent<engine::Canvas>();
    }
    bool Complete() const { return hand && picture && tapMark && canvas; }
    bool Seen() const { return picture->GetColor().a > 0 || tapMark->GetColor().a > 0; }
    // The caption on show, or empty.
    std::string Caption() const {
        for (const auto& [position, ref] : hand->Texts())
            if (const TutorialTextBehaviour* bubble = ref.Get(); bubble && bubble->IsShown()) return bubble->Text();
        return {};
    }
};

int CanvasOrder(engine::World& world, const char* name) {
    engine::Object* o = world.Find(name);
    engine::Canvas* canvas = o ? o->GetComponent<engine::Canvas>() : nullptr;
    return canvas ? canvas->SortingOrder() : -1000;
}

// A new player's first launch shows the drag hand with "Drag to Move" until the first drag; the
// next launch on the same saved record never shows the hand or a caption, not even for a frame.
TEST_F(GameScenario, TheHandTeachesTheDragOnTheFirstLaunchAndStaysHiddenOnTheNext) {
    botPlays = false;
    Boot();
    {
        HandView view(world());
        ASSERT_TRUE(view.Complete());
        ASSERT_TRUE(StepUntil([&] { return Traced("Started"); }, 600));
        ASSERT_TRUE(StepUntil([&] { return view.Seen(); }, 60));
        // Held there for as long as the player waits.
        for (int i = 0; i < 300; ++i) {
            ASSERT_GT(view.picture->GetColor().a, 0.0f) << "frame " << i;
            ASSERT_EQ(view.Caption(), "Drag to Move") << "frame " << i;
            Step();
        }
        botPlays = true;
        ASSERT_TRUE(StepUntil([&] { return Traced("RunningState"); }, 600));
        for (int i = 0; i < 300; ++i) {
            ASSERT_FALSE(view.Seen()) << "frame " << i << " after the first drag";
            ASSERT_EQ(view.Caption(), "");
            Step();
        }
    }

    Relaunch();
    HandView view(world());
    ASSERT_TRUE(view.Complete());
    for (int i = 0; i < 1500; ++i) {
        ASSERT_FALSE(view.Seen()) << "frame " << i << " of the second launch";
        ASSERT_EQ(view.Caption(), "") << "frame " << i << " of the second launch";
        Step();
    }
    EXPECT_TRUE(Traced("RunningState"));  // the second launch played on
}

// A picture of the screen, kept in $MONLING_SHOTS_DIR when that is set.
struct Shot {
    std::string path;
    int w = 0, h = 0;
    stbi_uc* px = nullptr;
    bool keep = false;
    explicit Shot(const std::string& name) {
        const char* dir = std::getenv("MONLING_SHOTS_DIR");
        keep = dir && *dir;
        const std::filesystem::path file = keep ? std::filesystem::path(dir) / (name + ".png")
                                                : std::filesystem::temp_directory_path() /
                                                      (name + "-" + std::to_string(::getpid()) + ".png");
        path = file.string();
    }
    ~Shot() {
        stbi_image_free(px);
        if (!keep) std::filesystem::remove(path);
    }
    bool Take(engine::World& world) {
        if (!app::RenderScreenshot(world, path)) return false;
        int n = 0;
        px = stbi_load(path.c_str(), &w, &h, &n, 4);
        return px != nullptr;
    }
    // Screen space: origin bottom left.
    float Brightness(int x, int y) const {
        const stbi_uc* p = px + (static_cast<std::size_t>(h - 1 - y) * w + x) * 4;
        return (p[0] + p[1] + p[2]) / 3.0f;
    }
};

// A popup opened in play shows over the dimmed game, with the tutorial hand raised above it; the
// back button (Escape in the window) closes it and the dimming and the hand's order go back.
TEST_F(GameScenario, APopupInPlayShowsOverTheDimmedGameWithTheHandAboveIt) {
    botPlays = false;
    Boot();
    HandView view(world());
    ASSERT_TRUE(view.Complete());
    ASSERT_TRUE(StepUntil([&] { return Traced("Started"); }, 600));
    ASSERT_TRUE(StepUntil([&] { return view.Caption() == "Drag to Move"; }, 120));
    for (int i = 0; i < 60; ++i) Step();  // the fade-in of the level is over
    Shot before("game-before-popup");
    ASSERT_TRUE(before.Take(world()));

    auto* popups = KestrumNavigation::Nav::Popup();
    ASSERT_TRUE(popups);
    popups->Register(Tavrin::Scripts::Models::GameContentTypes::LeaderboardPopup,
                     KestrumNavigation::Models::NavigationType::Stack);
    ASSERT_TRUE(StepUntil([&] { return popups->ActivePopupView() != nullptr; }, 120));
    for (int i = 0; i < 60; ++i) Step();  // the popup has scaled in

    engine::Object* dim = world().Find("Popups/DimmedBackground");
    ASSERT_TRUE(dim) << "the dimmed background stands first under the popup root";
    EXPECT_TRUE(dim->ActiveInHierarchy());
    EXPECT_EQ(dim->GetTransform().SiblingIndex(), 0);
    EXPECT_FLOAT_EQ(dim->GetComponent<engine::RawImage>()->GetColor().a, 0.6f);
    EXPECT_GT(view.canvas->SortingOrder(), CanvasOrder(world(), "Popups"));
    EXPECT_GT(view.canvas->SortingOrder(), CanvasOrder(world(), "Overlays"));
    EXPECT_LT(view.canvas->SortingOrder(), CanvasOrder(world(), "Loading"));
    EXPECT_EQ(view.Caption(), "Drag to Move");

    Shot with("popup-over-dimmed-game");
    ASSERT_TRUE(with.Take(world()));
    ASSERT_EQ(with.w, before.w);
    // A corner of the sky, which the popup leaves free, is dimmed to about 40 %.
    const int x = 20, y = with.h - 20;
    EXPECT_NEAR(with.Brightness(x, y), before.Brightness(x, y) * 0.4f, 12.0f);

    // Escape is the back button. The league table names no close button for it (it closes with
    // its own button), so it stays; the game has no main-menu panel to go back to, so the in-game panel
    // stays and nothing quits.
    app::DesktopInput input(world());
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    auto* panels = KestrumNavigation::Nav::Panel();
    ASSERT_TRUE(panels && panels->ActivePanelView());
    input.Handle(key);
    for (int i = 0; i < 60; ++i) Step();
    ASSERT_TRUE(popups->ActivePopupView());
    EXPECT_EQ(panels->ActivePanelView()->ContentType, "InGamePanel");
    EXPECT_FALSE(world().QuitRequested());
    // The test popup names its close button, so Escape closes it, and with it the last popup.
    popups->CloseNow();
    popups->Register(Tavrin::Scripts::Models::GameContentTypes::TestPopup, KestrumNavigation::Models::NavigationType::Stack);
    ASSERT_TRUE(StepUntil([&] { return popups->ActivePopupView() != nullptr; }, 120));
    EXPECT_EQ(popups->ActivePopupView()->ContentType, "TestPopup");
    for (int i = 0; i < 60; ++i) Step();
    EXPECT_TRUE(dim->ActiveInHierarchy());
    input.Handle(key);
    ASSERT_TRUE(StepUntil([&] { return popups->ActivePopupView() == nullptr; }, 120));
    for (int i = 0; i < 45; ++i) Step();  // half a second for the hand to fall back
    EXPECT_FALSE(dim->ActiveInHierarchy());
    EXPECT_EQ(view.canvas->SortingOrder(), view.hand->SortOrderDefault());
    EXPECT_LT(view.canvas->SortingOrder(), CanvasOrder(world(), "Popups"));
    EXPECT_EQ(panels->ActivePanelView()->ContentType, "InGamePanel");
    EXPECT_FALSE(world().QuitRequested());
    EXPECT_EQ(view.Caption(), "Drag to Move");  // the tutorial went on under the popup
}

// Runs `body` in a child process and gives its exit code, or -1 when it had not ended by itself
// within `seconds`: a frame that never ends would otherwise hang the whole test program.
int EndsWithin(double seconds, const std::function<void()>& body) {
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) return -2;
    if (child == 0) {
        body();
        std::_Exit(::testing::Test::HasFailure() ? 3 : 0);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int status = 0;
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -3;
}

struct MissingPiece {
    const char* name;
    // Takes the piece out of the boot scene's JSON.
    void (*remove)(nlohmann::ordered_json& scene);
    const char* named;  // what the scene-load check says is missing
    friend void PrintTo(const MissingPiece& p, std::ostream* os) { *os << p.name; }
};

nlohmann::ordered_json* ComponentOf(nlohmann::ordered_json& objects, const std::string& type) {
    for (auto& o : objects) {
        if (o.contains("components"))
            for (auto& c : o["components"])
                if (c["type"] == type) return &c;
        if (o.contains("children"))
            if (auto* found = ComponentOf(o["children"], type)) return found;
    }
    return nullptr;
}

const MissingPiece kMissingPieces[] = {
    {"NoResources",
     [](nlohmann::ordered_json& scene) {
         auto& objects = scene["objects"];
         for (auto it = objects.begin(); it != objects.end(); ++it)
             if ((*it)["name"] == "TutorialResources") {
                 objects.erase(it);
                 return;
             }
     },
     "the scene has no TutorialResources"},
    {"NoHand", [](nlohmann::ordered_json& scene) { (*ComponentOf(scene["objects"], "TutorialResources"))["fields"].erase("_hand"); },
     "TutorialResources has no _hand"},
    {"EmptyDragPath",
     [](nlohmann::ordered_json& scene) {
         auto& controller = *ComponentOf(scene["objects"], "TutorialStepController");
         controller["fields"]["_sequences"][0]["fields"]["_steps"][0]["fields"]["_handPathTransforms"] =
             nlohmann::ordered_json::array();
     },
     "_sequences/0/_steps/0 (MoveWithJoystickStep of MoveWithJoystickSequence): _handPathTransforms has no points"},
};

class MissingTutorialPiece : public GameScenario, public ::testing::WithParamInterface<MissingPiece> {
protected:
    std::string SceneWithout() {
        std::string error;
        auto file = engine::DataFolder::Resolve(engine::SceneLoader::kBootScene, error);
        auto text = file ? engine::DataFolder::ReadText(*file, error) : std::nullopt;
        if (!text) {
            ADD_FAILURE() << error;
            return {};
        }
        auto scene = nlohmann::ordered_json::parse(*text);
        GetParam().remove(scene);
        return scene.dump();
    }
};

// A new player's first launch on a boot scene without the tutorial's hand or path plays on: the
// scene load names what is missing, the tutorial shows no gesture and says so once, and the
// first drag starts the run.
TEST_P(MissingTutorialPiece, ANewPlayersFirstLaunchKeepsSteppingFrames) {
    const std::string scene = SceneWithout();
    ASSERT_FALSE(scene.empty());
    auto play = [&] {
        Boot({}, scene);
        for (int i = 0; i < 240; ++i) Step();
    };
    botPlays = false;
    const int code = EndsWithin(60, play);
    ASSERT_NE(code, -1) << "a frame never ended";
    ASSERT_EQ(code, 0) << "the launch failed in the child process";

    engine::ScopedLogCapture log;
    botPlays = true;
    play();
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, GetParam().named)) << Problems(log.Sink());
    int gestureWarnings = 0;
    for (const auto& e : log->Entries())
        if (e.text.find("no gesture is shown") != std::string::npos) ++gestureWarnings;
    EXPECT_EQ(gestureWarnings, 1) << Problems(log.Sink());
    EXPECT_TRUE(Traced("RunningState"));
    if (HandView view(world()); view.Complete()) {
        EXPECT_FALSE(view.Seen());
    }
}

INSTANTIATE_TEST_SUITE_P(BootScene, MissingTutorialPiece, ::testing::ValuesIn(kMissingPieces),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace scenarios
