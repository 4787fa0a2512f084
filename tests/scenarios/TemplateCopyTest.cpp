#include "tests/scenarios/ScenarioFixture.h"

#include <filesystem>

#include "engine/scene/DataFolder.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/Template.h"

namespace scenarios {
namespace {

// The shipped object templates: the levels, the pool's templates and the creatures.
std::vector<std::string> ShippedTemplates() {
    std::vector<std::string> out;
    for (const char* folder : {"Levels", "Pool", "Monlings"}) {
        const auto dir = engine::DataFolder::Path() / "Resources" / folder;
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            if (entry.path().extension() == ".json") out.push_back(std::string(folder) + "/" + entry.path().stem().string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

// The tree as data, with the outside things its references reach, to compare two copies by.
std::pair<std::string, std::vector<const void*>> AsData(engine::Object& root) {
    std::string error;
    auto t = engine::Template::FromObject(root, error, true);
    EXPECT_TRUE(t) << error;
    if (!t) return {};
    std::vector<const void*> outside;
    for (const auto& a : t->OutsideTargets()) outside.push_back(a.Target());
    return {t->ToText(-1), outside};
}

// Every shipped template built from its kept plan is the object tree that reading its data makes,
// and a copy of a live tree (a whole level, and a part of one whose references reach outside it)
// is the tree that writing it to data and reading that back makes. Built under an inactive holder,
// so no hook runs and the copies stay as built.
TEST_F(GameScenario, CopiesFromPlansAndLiveTreesAreTheCopiesTheDataMakes) {
    engine::ScopedLogCapture log;
    engine::World world;
    engine::InstallAssetLoaders(world);
    engine::Object* holder = world.CreateObject("Holder");
    holder->SetActive(false);
    const auto names = ShippedTemplates();
    ASSERT_GE(names.size(), 10u);
    const std::uint64_t copiesBefore = engine::SceneBuilder::CopiesMade();
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        auto kept = engine::Resources::Load(name);
        ASSERT_TRUE(kept && kept->BuildPlan());
        const engine::Template fromData(kept->Root(), kept->Source());  // no plan: read from the data
        engine::Object* planned = engine::Instantiate(world, *kept, holder);
        engine::Object* read = engine::Instantiate(world, fromData, holder);
        ASSERT_TRUE(planned && read);
        EXPECT_EQ(AsData(*planned), AsData(*read));

        // A second copy from the same plan is the same again: the plan is not used up.
        engine::Object* again = engine::Instantiate(world, *kept, holder);
        ASSERT_TRUE(again);
        EXPECT_EQ(AsData(*again), AsData(*read));

        std::vector<engine::Object*> parts{planned};
        for (engine::Object* child : planned->GetTransform().Children())
            if (!child->GetTransform().Children().empty()) {
                parts.push_back(child);
                break;
            }
        for (engine::Object* part : parts) {
            engine::Object* live = engine::Instantiate(*part, holder);
            std::string error;
            auto written = engine::Template::FromObject(*part, error, true);
            ASSERT_TRUE(written) << error;
            engine::Object* roundTrip = engine::Instantiate(world, *written, holder);
            ASSERT_TRUE(live && roundTrip);
            EXPECT_EQ(AsData(*live), AsData(*roundTrip)) << part->Name();
        }
        for (engine::Object* child : std::vector<engine::Object*>(holder->GetTransform().Children())) child->Destroy();
        world.Step();
    }
    EXPECT_GT(engine::SceneBuilder::CopiesMade(), copiesBefore + 2 * names.size()) << "the copies were built from plans";
    EXPECT_EQ(Problems(log.Sink()), "") << "no copy fell back to reading the data";
}

}  // namespace
}  // namespace scenarios
