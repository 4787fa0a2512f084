/*
 * Builds small canvas hierarchies and checks the flat list of draw items that the UI system
 * collects from them: its order, the data in each item, the clipping and the reuse of memory. The
 * fixture keeps one list that Drawn refills and turns into names, and Item then looks up entries
 * in that same list. A test therefore calls Drawn before Item, and again after changing the scene.
 */
#include <gtest/gtest.h>

#include "engine/ui/Label.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTestScene.h"

namespace {

class DrawList : public ::testing::Test, public uitest::UiTestScene {
protected:
    // Kept between calls so that collecting again can reuse its storage.
    std::vector<engine::UiDrawItem> items;

    // Collecting replaces the previous contents, so the returned names describe only the current
    // scene, in draw order.
    std::vector<std::string> Drawn() {
        world.GetSystem<engine::UiSystem>().CollectDrawList(items);
        std::vector<std::string> out;
        for (const auto& i : items) out.push_back(i.graphic->Name());
        return out;
    }
    // Returns the first item of that name from the last collection. The reference lasts until the
    // list is collected again. A missing name throws, which fails the test, as there is no item to
    // refer to.
    const engine::UiDrawItem& Item(const std::string& name) {
        for (const auto& i : items)
            if (i.graphic->Name() == name) return i;
        throw std::runtime_error("no item " + name);
    }
};

using NameList = std::vector<std::string>;

TEST_F(DrawList, OrdersCanvasesBySortingThenGraphicsByHierarchy) {
    auto* top = MakeCanvas("Top", 2, false);
    auto* base = MakeCanvas("Base", 0, false);
    Box("T", top, 0, 0, 10, 10);
    auto* panel = Box("Panel", base, 0, 0, 500, 500);
    Box("Child", panel, 0, 0, 10, 10);
    Box("Sibling", base, 0, 0, 10, 10);
    // Created after Sibling but placed under Panel, so it must draw before Sibling: hierarchy
    // decides, not creation order.
    auto* nested = Box("Nested", panel, 0, 0, 10, 10);
    nested->AddComponent<engine::Canvas>();
    Box("InNested", nested, 0, 0, 10, 10);
    // An inactive object and a disabled image are both left out of the list.
    Box("Hidden", base, 0, 0, 10, 10)->SetActive(false);
    Box("Off", base, 0, 0, 10, 10)->GetComponent<engine::Image>()->SetEnabled(false);

    // Without its own sorting, a nested canvas draws at its place in the parent canvas.
    EXPECT_EQ(Drawn(), (NameList{"Panel", "Child", "Nested", "InNested", "Sibling", "T"}));

    auto* nc = nested->GetComponent<engine::Canvas>();
    nc->SetOverrideSorting(true);
    nc->SetSortingOrder(1);
    // Order 1 lifts the nested canvas, with its child, over everything in Base at 0 but keeps it
    // under Top at 2.
    EXPECT_EQ(Drawn(), (NameList{"Panel", "Child", "Sibling", "Nested", "InNested", "T"}));
    EXPECT_EQ(Item("InNested").sortingOrder, 1);
    EXPECT_EQ(Item("InNested").canvas.Get(), nc);

    std::vector<engine::Ref<engine::Canvas>> canvases;
    world.GetSystem<engine::UiSystem>().CollectCanvases(canvases);
    // The nested canvas is listed too, between Base and Top.
    ASSERT_EQ(canvases.size(), 3u);
    EXPECT_EQ(canvases[0]->Name(), "Base");
    EXPECT_EQ(canvases[2]->Name(), "Top");
}

// Canvases that share a sorting order draw in hierarchy order wherever they sit: an ancestor
// before what lies under it, and deep siblings by their own order (which decides the topmost hit).
TEST_F(DrawList, CanvasesOfOneOrderDrawInHierarchyOrderAtAnyDepth) {
    auto* left = MakeCanvas("Left", 0, false);
    auto* right = MakeCanvas("Right", 0, false);
    // Overriding with order 0 makes each object a separately sorted canvas that still ties with
    // the others, so only the hierarchy can decide.
    auto overriding = [&](const std::string& name, engine::Object* parent) {
        engine::Object* o = Box(name, parent, 0, 0, 10, 10);
        auto* c = o->AddComponent<engine::Canvas>();
        c->SetOverrideSorting(true);
        c->SetSortingOrder(0);
        return o;
    };
    auto* panel = Box("Panel", right, 0, 0, 100, 100);
    auto* deepA = overriding("DeepA", panel);
    auto* deepB = overriding("DeepB", panel);
    overriding("UnderA", deepA);
    auto* leftTop = overriding("LeftTop", left);
    // UnderA was created after DeepB but draws before it, because DeepA's whole branch comes
    // first.
    EXPECT_EQ(Drawn(), (NameList{"LeftTop", "Panel", "DeepA", "UnderA", "DeepB"}));

    deepB->GetTransform().SetAsFirstSibling();
    left->GetTransform().SetAsLastSibling();
    EXPECT_EQ(Drawn(), (NameList{"Panel", "DeepB", "DeepA", "UnderA", "LeftTop"}));
    // A lower order wins over the hierarchy: LeftTop now comes first although its parent is the
    // last canvas.
    leftTop->GetComponent<engine::Canvas>()->SetSortingOrder(-1);
    EXPECT_EQ(Drawn().front(), "LeftTop");
}

TEST_F(DrawList, CarriesWhatThePresenterDraws) {
    // Half of 1080x1920 in both directions, so canvas units become half as many pixels.
    world.SetScreenSize(540, 960);
    auto* canvas = MakeCanvas("Canvas", 0, false);
    auto* bar = Box("Bar", canvas, 100, 200, 400, 40);
    auto* image = bar->GetComponent<engine::Image>();
    image->SetSprite("ui/bar");
    image->SetColor({1, 0, 0, 0.5f});
    image->SetImageType(engine::ImageType::Filled);
    image->SetFillMethod(engine::FillMethod::Radial360);
    image->SetFillOrigin(2);
    image->SetFillAmount(0.25f);

    auto* textObj = world.CreateObject("Text", canvas);
    Place(textObj, 0, 0, 300, 100);
    auto* label = textObj->AddComponent<engine::Label>();
    label->SetText("<color=#ff0>LEVEL</color> 3");
    label->SetFontSize(48);
    label->SetAlignment(engine::TextAlignment::TopRight);

    auto* rawObj = world.CreateObject("Raw", canvas);
    Place(rawObj, 0, 0, 10, 10);
    rawObj->AddComponent<engine::RawImage>()->SetTexture("render/portrait");

    // The names are not needed here; the call fills the list that Item reads.
    Drawn();
    const auto& b = Item("Bar");
    EXPECT_EQ(b.kind, engine::UiDrawKind::Image);
    EXPECT_EQ(b.spriteName, "ui/bar");
    EXPECT_EQ(b.color, engine::Color(1, 0, 0, 0.5f));
    EXPECT_EQ(b.fillMethod, engine::FillMethod::Radial360);
    EXPECT_EQ(b.fillOrigin, 2);
    EXPECT_FLOAT_EQ(b.fillAmount, 0.25f);
    EXPECT_EQ(b.screenRect, (engine::UiRect{50, 100, 200, 20}));  // half scale
    EXPECT_FALSE(b.clipped);

    const auto& t = Item("Text");
    EXPECT_EQ(t.kind, engine::UiDrawKind::Label);
    // The markup is passed on as written, and the font size stays in canvas units while the
    // rectangle is given in pixels.
    EXPECT_EQ(t.text, "<color=#ff0>LEVEL</color> 3");
    EXPECT_FLOAT_EQ(t.fontSize, 48);
    EXPECT_EQ(t.alignment, engine::TextAlignment::TopRight);
    EXPECT_EQ(Item("Raw").textureName, "render/portrait");
}

TEST_F(DrawList, MasksClipTheirMaskableChildrenAndNest) {
    auto* canvas = MakeCanvas("Canvas", 0, false);
    auto* outer = Box("Outer", canvas, 100, 100, 400, 400);
    outer->AddComponent<engine::Mask>()->SetShowMaskGraphic(false);
    // Placed relative to Outer, so it spans x 300 to 700 and y 100 to 200, while Outer ends at x
    // 500.
    auto* inner = Box("Inner", outer, 200, 0, 400, 100);
    inner->AddComponent<engine::Mask>();
    Box("Deep", inner, 0, 0, 1000, 1000);
    Box("Free", outer, 0, 0, 1000, 1000)->GetComponent<engine::Image>()->SetMaskable(false);

    EXPECT_EQ(Drawn(), (NameList{"Inner", "Deep", "Free"}));  // the outer mask graphic is hidden
    EXPECT_TRUE(Item("Inner").clipped);
    // A mask clips what lies under it, not its own graphic, so Inner is cut by Outer alone. Outer
    // still clips although its graphic is hidden.
    EXPECT_EQ(Item("Inner").clipRect, (engine::UiRect{100, 100, 400, 400}));
    // Clipped by both: the inner mask runs past the outer one's right edge.
    EXPECT_EQ(Item("Deep").clipRect, (engine::UiRect{300, 100, 200, 100}));
    // A graphic that is not maskable ignores the masks above it.
    EXPECT_FALSE(Item("Free").clipped);
}

TEST_F(DrawList, SteadyStateCollectionReusesTheList) {
    auto* canvas = MakeCanvas("Canvas", 0, false);
    for (int i = 0; i < 20; ++i) Box("B" + std::to_string(i), canvas, 0, 0, 10, 10);
    // The first collection may grow the list; the second must find enough room and leave the
    // buffer where it is.
    Drawn();
    const auto* data = items.data();
    const auto capacity = items.capacity();
    Drawn();
    EXPECT_EQ(items.data(), data);
    EXPECT_EQ(items.capacity(), capacity);
    // Still 20 and not 40: the second collection replaced the items.
    EXPECT_EQ(items.size(), 20u);
}

}  // namespace
