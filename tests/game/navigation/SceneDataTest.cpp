/*
 * Loads the three navigation managers from JSON text and checks that their screen tables, lists
 * and canvas order arrive as written. In the tables m_keys and m_values are matched by position,
 * and a value such as "menu" refers to the component with that id. Types must be registered before
 * the text is loaded, since the loader creates components from their type names. Each manager is
 * then used once, which shows that the loaded references lead to real views.
 */
#include <gtest/gtest.h>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "game/navigation/BlackenManager.h"
#include "game/navigation/NavigationTypes.h"
#include "NavigationFixture.h"

namespace NavTests {
namespace {

// The managers and their screen tables as a designer writes them.
const char* kScene = R"({"objects": [
  {"name": "Panels", "components": [{"type": "KestrumNavigation.PanelManager", "fields": {
     "Variations": {"m_keys": ["Default"], "m_values": [{"m_keys": ["MainMenuPanel"], "m_values": ["menu"]}]}}}],
   "children": [{"name": "Menu", "active": false, "components": [{"type": "PanelView", "id": "menu",
                 "fields": {"ContentType": "MainMenuPanel"}}]}]},
  {"name": "Popups", "components": [{"type": "Canvas", "fields": {"sortingOrder": 20}},
     {"type": "PopupManager", "fields": {"_noDuplicateList": {"List": ["RewardPopup"]},
        "_panelBlackListDictionary": {"m_keys": ["MainMenuPanel"], "m_values": [{"List": ["RewardPopup"]}]}}}]},
  {"name": "Overlays", "components": [{"type": "OverlayManager", "fields": {
     "Variations": {"m_keys": ["Default"], "m_values": [{"m_keys": ["LoadingOverlay"], "m_values": ["loading"]}]}}}],
   "children": [{"name": "Loading", "active": false, "components": [{"type": "OverlayView", "id": "loading",
                 "fields": {"ContentType": "LoadingOverlay"}}]}]}
]})";

TEST(NavigationSceneDataTest, ManagersAndTheirTablesLoadFromSceneData) {
    KestrumNavigation::RegisterNavigationTypes();
    engine::ComponentRegistry::Register<engine::Canvas>();
    // Coroutines and managers are reached through static calls, so leftovers of an earlier test
    // are cleared before this world is built.
    KestrumCoroutine::CoroutineController::Reset();
    Nav::Reset();
    engine::World world;
    ASSERT_TRUE(engine::SceneLoader::LoadText(world, kScene, "Nav.json"));
    world.Step();
    PanelManager* panels = Nav::Panel();
    ASSERT_NE(panels, nullptr);
    // The assertion stops the test here if the reference was not resolved, before the next line
    // goes through the active view.
    ASSERT_NE(panels->Open("MainMenuPanel"), nullptr);
    EXPECT_EQ(panels->ActivePanelView()->GetObject().Name(), "Menu");
    ASSERT_NE(Nav::Popup(), nullptr);
    EXPECT_TRUE(Nav::Popup()->NoDuplicateList().Contains("RewardPopup"));
    // The canvas in the scene has sortingOrder 20, and the popup manager starts five above it.
    EXPECT_EQ(Nav::Popup()->CurrentOrder(), 25);
    Nav::Overlay()->Register("LoadingOverlay", NavigationType::Queue);
    world.Step();
    ASSERT_NE(Nav::Overlay()->ActiveOverlayView(), nullptr);
    EXPECT_EQ(Nav::Overlay()->ActiveOverlayView()->GetObject().Name(), "Loading");
    // Runs while the local world still exists. A failed assertion skips it, which the reset at the
    // start makes up for.
    KestrumCoroutine::CoroutineController::Reset();
}

}  // namespace
}  // namespace NavTests
