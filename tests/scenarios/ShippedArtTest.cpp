#include "tests/scenarios/ScenarioFixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>
#include <stb_image.h>

#include "app/desktop/OffscreenRenderer.h"
#include "game/navigation/NavigationType.h"
#include "game/navigation/PopupManager.h"
#include "game/shell/GameContentTypes.h"
#include "monling/DataDir.h"

namespace scenarios {
namespace {

namespace fs = std::filesystem;

// Fields of the shipped data whose strings (or lists of strings) name sprites.
const std::set<std::string> kSpriteFields = {
    "sprite", "_activeBackgroundSprite", "_deactiveBackgroundSprite", "_victoryEmoji", "_defeatEmoji",
    "_outerFrameForFirstPosition", "_outerFrameForNonFirstPosition", "_defaultFlag", "_weaponSprites",
    "_vimbleSprites", "_vimbleProgressBarSprites"};

void CollectSprites(const nlohmann::json& j, const std::string& key, std::set<std::string>& out) {
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            // A flag table stores its sprites as the values of a key list.
            if (key == "_flags" && it.key() == "m_values") CollectSprites(it.value(), "sprite", out);
            else CollectSprites(it.value(), it.key(), out);
        }
    } else if (j.is_array()) {
        for (const auto& e : j) CollectSprites(e, key, out);
    } else if (j.is_string() && kSpriteFields.count(key) && !j.get<std::string>().empty()) {
        out.insert(j.get<std::string>());
    }
}

// Every sprite the scenes, levels and assets name is drawn: a PNG under data/sprites that loads,
// with transparent corners so that it sits on whatever is behind it.
TEST(ShippedArt, EverySpriteTheDataNamesHasItsImage) {
    std::set<std::string> names;
    const fs::path data(MONLING_DATA_DIR);
    for (const auto& entry : fs::recursive_directory_iterator(data)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        CollectSprites(nlohmann::json::parse(in), "", names);
    }
    ASSERT_GT(names.size(), 40u);  // the walk found the data's sprites at all
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const fs::path path = data / "sprites" / (name + ".png");
        int w = 0, h = 0, channels = 0;
        stbi_uc* px = stbi_load(path.string().c_str(), &w, &h, &channels, 4);
        ASSERT_NE(px, nullptr) << path;
        EXPECT_EQ(px[3], 0) << "top-left corner";
        EXPECT_EQ(px[(static_cast<std::size_t>(w) * h - 1) * 4 + 3], 0) << "bottom-right corner";
        stbi_image_free(px);
    }
}

// The league table popup as a player would see it: every image on screen with a sprite name
// finds its art (none falls back to a plain square), and its rows show a flag each.
TEST_F(GameScenario, TheLeagueTableShowsItsArt) {
    botPlays = false;
    Boot();
    for (int i = 0; i < 40; ++i) Step();
    KestrumNavigation::PopupManager* popups = KestrumNavigation::Nav::Popup();
    ASSERT_TRUE(popups);
    popups->Register(Tavrin::Scripts::Models::GameContentTypes::LeaderboardPopup,
                     KestrumNavigation::Models::NavigationType::Stack);
    for (int i = 0; i < 90; ++i) Step();  // opened and scaled in

    app::OffscreenRenderer renderer;
    ASSERT_TRUE(renderer.Open(540, 960)) << "no GL 3.3 context";
    renderer.Render(world());
    if (const char* dir = std::getenv("MONLING_SHOTS_DIR")) renderer.SavePng((fs::path(dir) / "league.png").string());
    const app::RenderList& list = renderer.GetPresenter().LastList();
    std::set<std::string> shown;
    for (const app::RenderList::UiRect& r : list.uiRects)
        if (!r.sprite.empty()) shown.insert(std::string(r.sprite));
    for (const char* expected : {"popupBackground", "leaderboardColumn", "leaderboardRow", "leagueBadgeFrame"})
        EXPECT_TRUE(shown.count(expected)) << expected << " is not on screen";
    int flags = 0;
    for (const std::string& name : shown) {
        EXPECT_TRUE(renderer.GetPresenter().Renderer().HasSprite(name)) << name << " has no image";
        if (name.rfind("flags/", 0) == 0) ++flags;
    }
    EXPECT_GE(flags, 2) << "competitors come from several countries";
}

}  // namespace
}  // namespace scenarios
