#include "tests/scenarios/ScenarioFixture.h"

#include <chrono>
#include <climits>
#include <random>

#include "engine/scene/DataFolder.h"
#include "engine/scene/Json.h"
#include "engine/scene/Template.h"
#include "game/core/ObjectPool.h"
#include "game/creatures/MonlingQueueController.h"

namespace scenarios {
namespace {

using engine::OrderedJson;

std::string ShippedText(const std::string& relative) {
    std::string error;
    auto text = engine::DataFolder::ReadText(engine::DataFolder::Path() / relative, error);
    EXPECT_TRUE(text) << error;
    return text ? *text : std::string();
}

// Every component of the given type in a scene or template tree.
void CollectComponents(OrderedJson& node, const std::string& type, std::vector<OrderedJson*>& out) {
    if (node.is_object()) {
        if (auto t = node.find("type"); t != node.end() && *t == type) out.push_back(&node);
        for (auto& [key, child] : node.items()) CollectComponents(child, type, out);
    } else if (node.is_array()) {
        for (auto& child : node) CollectComponents(child, type, out);
    }
}
OrderedJson& OnlyComponent(OrderedJson& doc, const std::string& type) {
    std::vector<OrderedJson*> found;
    CollectComponents(doc, type, found);
    EXPECT_EQ(found.size(), 1u) << type;
    return *found.at(0);
}
// Takes every component of the type out of its object.
void RemoveComponents(OrderedJson& node, const std::string& type) {
    if (node.is_object()) {
        if (auto c = node.find("components"); c != node.end() && c->is_array()) {
            auto& list = *c;
            for (std::size_t i = list.size(); i-- > 0;)
                if (list[i].is_object() && list[i].value("type", "") == type) list.erase(i);
        }
        for (auto& [key, child] : node.items()) RemoveComponents(child, type);
    } else if (node.is_array()) {
        for (auto& child : node) RemoveComponents(child, type);
    }
}
// Every storable dictionary (a node holding m_keys) in the tree.
void CollectTables(OrderedJson& node, std::vector<OrderedJson*>& out) {
    if (node.is_object()) {
        if (node.contains("m_keys")) out.push_back(&node);
        for (auto& [key, child] : node.items()) CollectTables(child, out);
    } else if (node.is_array()) {
        for (auto& child : node) CollectTables(child, out);
    }
}

// The shipped boot scene with one hostile change, loaded into a world of its own.
class HostileSceneData : public GameScenario {
protected:
    void TearDown() override {
        if (_mine) _mine->Shutdown();
        _mine.reset();
        GameScenario::TearDown();
    }
    engine::World& Fresh() {
        if (_mine) _mine->Shutdown();
        _mine.reset();
        Reset();
        _mine = std::make_unique<engine::World>();
        engine::InstallAssetLoaders(*_mine);
        app::InstallWorldCanvasProjection(*_mine);
        return *_mine;
    }
    OrderedJson Boot() { return OrderedJson::parse(ShippedText(std::string(engine::SceneLoader::kBootScene))); }

    std::unique_ptr<engine::World> _mine;
};

// Counts that size what the scene makes at start, and tables whose arrays don't pair up, are
// refused at load with the field and the bound: nothing is built, no memory is taken.
TEST_F(HostileSceneData, BootSceneCountsAndTablesAreCheckedAtLoad) {
    struct Case {
        const char* what;
        std::function<void(OrderedJson&)> mutate;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"a pool of every copy at once",
         [](OrderedJson& d) { OnlyComponent(d, "ObjectPool")["fields"]["pools"][0]["size"] = INT_MAX; },
         {"/pools/0", "size: at most 10000 copies per pool, got 2147483647"}},
        {"pools within their bound each but not together",
         [](OrderedJson& d) {
             for (auto& pool : OnlyComponent(d, "ObjectPool")["fields"]["pools"]) pool["size"] = 10000;
         },
         {"pools: at most 50000 copies in all"}},
        {"the panel table cut short",
         [](OrderedJson& d) {
             auto& inner = OnlyComponent(d, "KestrumNavigation.PanelManager")["fields"]["Variations"]["m_values"][0];
             inner["m_values"].erase(inner["m_values"].size() - 1);
         },
         {"PanelManager", "the table Variations/m_values/0", "2 keys in m_keys but 1 values in m_values"}},
        {"a table with keys and no values",
         [](OrderedJson& d) { OnlyComponent(d, "PopupManager")["fields"]["Variations"].erase("m_values"); },
         {"PopupManager", "the table Variations", "1 keys in m_keys but 0 values"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OrderedJson doc = Boot();
        c.mutate(doc);
        engine::World& w = Fresh();
        engine::ScopedLogCapture log;
        EXPECT_FALSE(engine::SceneLoader::LoadText(w, doc.dump(), "Main.json"));
        EXPECT_EQ(w.ObjectCount(), 0u);
        std::string errors;
        for (const auto& entry : log->Entries()) errors += entry.text + "\n";
        for (const std::string& text : c.expected)
            EXPECT_TRUE(log->Contains(engine::LogLevel::Error, text)) << text << " in\n" << errors;
    }

    // At the bound the scene still loads.
    OrderedJson doc = Boot();
    OnlyComponent(doc, "ObjectPool")["fields"]["pools"][0]["size"] = ObjectPool::kMaxSize;
    EXPECT_TRUE(engine::SceneLoader::LoadText(Fresh(), doc.dump(), "Main.json"));
}

// A level whose creature queue would spawn thousands of places is refused with its bound.
TEST_F(HostileSceneData, LevelCreatureCountIsBounded) {
    OrderedJson level = OrderedJson::parse(ShippedText("Resources/Levels/Level_1.json"));
    auto& queue = OnlyComponent(level, "MonlingQueueController");
    std::string error;
    queue["fields"]["_monlingCountToShow"] = Tavrin::Game::Scripts::MonlingQueueController::kMaxMonlingCountToShow;
    EXPECT_TRUE(engine::Template::FromText(level.dump(), "Level_1.json", error)) << error;
    queue["fields"]["_monlingCountToShow"] = 10000;
    EXPECT_FALSE(engine::Template::FromText(level.dump(), "Level_1.json", error));
    EXPECT_NE(error.find("_monlingCountToShow: must be from 2 to 100, got 10000"), std::string::npos) << error;
}

// A seeded run of mutated boot scenes through the loader and the first frames: the counts of the
// pools, the tables' arrays and the tutorial's references. A scene either loads and builds what it says, within the bounds,
// or is refused with a message naming the field; nothing hangs or aborts (the sanitizers watch).
TEST_F(HostileSceneData, MutatedBootSceneCountsAndTablesLoadCleanlyOrAreRefused) {
    const OrderedJson shipped = Boot();
    std::mt19937 rng(20261230);
    auto pick = [&](std::size_t n) { return static_cast<std::size_t>(std::uniform_int_distribution<std::size_t>(0, n - 1)(rng)); };
    const std::vector<OrderedJson> counts = {INT_MIN, -1, 0, 1, 3, 9, 10000, 10001, INT_MAX, 2147483648LL,
                                             1e12, 2.5, "4", nullptr, true, OrderedJson::array()};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(4);
    int runs = 0, loaded = 0, stepped = 0, tutorials = 0;
    for (; runs < 200 && std::chrono::steady_clock::now() < deadline; ++runs) {
        OrderedJson doc = shipped;
        auto& pools = OnlyComponent(doc, "ObjectPool")["fields"]["pools"];
        const int edits = 1 + static_cast<int>(pick(3));
        bool tutorial = false;
        for (int e = 0; e < edits; ++e) {
            if (pick(4) == 0) {
                // The tutorial's references: its hand, the resources that hold it, the drag path.
                tutorial = true;
                std::vector<OrderedJson*> resources, steps;
                CollectComponents(doc, "TutorialResources", resources);
                CollectComponents(doc, "MoveWithJoystickStep", steps);
                switch (resources.empty() ? 3 : pick(4)) {
                    case 0: (*resources[0])["fields"].erase("_hand"); break;
                    case 1: (*resources[0])["fields"]["_hand"] = nullptr; break;
                    case 2: RemoveComponents(doc, "TutorialResources"); break;
                    default:
                        for (OrderedJson* step : steps) (*step)["fields"]["_handPathTransforms"] = OrderedJson::array();
                        break;
                }
            } else if (pick(3) != 0) {
                pools[pick(pools.size())]["size"] = counts[pick(counts.size())];
            } else {
                // Found afresh: an earlier edit may have moved the nested tables.
                std::vector<OrderedJson*> tables;
                CollectTables(doc, tables);
                OrderedJson& table = *tables[pick(tables.size())];
                OrderedJson& arr = table[pick(2) == 0 ? "m_keys" : "m_values"];
                if (arr.is_array() && !arr.empty() && pick(2) == 0) arr.erase(arr.size() - 1);
                else if (arr.is_array()) arr.push_back(arr.empty() ? OrderedJson("x") : arr[0]);
            }
        }
        engine::World& w = Fresh();
        engine::ScopedLogCapture log;
        if (!engine::SceneLoader::LoadText(w, doc.dump(), "Main.json")) {
            ASSERT_EQ(w.ObjectCount(), 0u);
            ASSERT_TRUE(log->Contains(engine::LogLevel::Error, "Main.json")) << "the refusal names the file";
            continue;
        }
        ++loaded;
        long long total = 0;
        bool small = true;
        for (const auto& pool : pools) {
            const long long size = pool["size"].get<long long>();
            ASSERT_LE(size, ObjectPool::kMaxSize);
            total += size > 0 ? size : 0;
            small = small && size <= 64;
        }
        ASSERT_LE(total, ObjectPool::kMaxTotalSize);
        if (!small) continue;  // within the bounds, but too slow to build in every run
        ++stepped;
        for (int f = 0; f < 2; ++f) w.Step();
        const ObjectPool* pool = ObjectPool::Existing();
        ASSERT_TRUE(pool && pool->IsBuilt());
        for (const auto& p : pools) {
            const std::string tag = p["tag"].get<std::string>();
            if (tag.find("Monling") != std::string::npos) continue;  // the creature queue takes some out
            const long long size = p["size"].get<long long>();
            EXPECT_GE(pool->QueueSize(tag), static_cast<std::size_t>(size > 0 ? size : 0)) << tag;
        }
        // With a tutorial change, on past the level start, where the drag tutorial begins: every
        // frame must end.
        if (tutorial) {
            ++tutorials;
            for (int f = 0; f < 60; ++f) w.Step();
        }
    }
    RecordProperty("runs", runs);
    RecordProperty("loaded", loaded);
    RecordProperty("stepped", stepped);
    RecordProperty("tutorials", tutorials);
    EXPECT_GT(runs, 5);
    EXPECT_GT(loaded, 0);
}

}  // namespace
}  // namespace scenarios
