/*
 * Builds small pools in a world and follows objects as they are spawned, switched off, taken away
 * and given back. A pool keeps a queue per tag: a plain spawn leaves its object in the rotation,
 * while a spawn under a parent removes it until ReturnToPool. Queue sizes and object identity show
 * which path was taken. The pool needs one world step after its entries are filled in before it
 * can spawn.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/core/ObjectPool.h"

namespace pool_test {

class PoolTest : public ::testing::Test {
protected:
    // Pools "A" (size 3) and "B" (size 2) from inactive templates in the scene.
    ObjectPool* MakePool(int sizeA = 3, int sizeB = 2) {
        engine::Object* templates = world.CreateObject("Templates");
        // Switching off the parent makes both templates inactive in the hierarchy without touching
        // them one by one.
        templates->SetActive(false);
        engine::Object* a = world.CreateObject("BulletTemplate", templates);
        engine::Object* b = world.CreateObject("CoinTemplate", templates);
        auto* pool = world.CreateObject("Pool")->AddComponent<ObjectPool>();
        pool->pools.push_back({"A", a, sizeA});
        pool->pools.push_back({"B", b, sizeB});
        world.Step();  // built in its first frame
        return pool;
    }
    engine::World world;
};

TEST_F(PoolTest, GrowsWhenEveryObjectIsBusyAndTrimsOtherTags) {
    ObjectPool* pool = MakePool();
    ASSERT_TRUE(pool->IsBuilt());
    EXPECT_EQ(pool->QueueSize("A"), 3u);
    // The first three spawns use up the built objects; the fourth finds all of them active and
    // makes the queue grow from 3 to 4.
    for (int i = 0; i < 4; ++i) ASSERT_NE(pool->SpawnFromPool("A", engine::Vec3(i, 0, 0), engine::math::Identity()), nullptr);
    EXPECT_EQ(pool->QueueSize("A"), 4u);
    EXPECT_EQ(pool->QueueSize("B"), 1u);  // B gave up one idle object for A's growth
    // Nothing was switched off, so tag A is still fully busy and asks for more, yet B keeps its
    // last object.
    for (int i = 0; i < 4; ++i) pool->SpawnFromPool("A", engine::Vec3(0), engine::math::Identity());
    EXPECT_EQ(pool->QueueSize("B"), 1u);  // never below one
}

TEST_F(PoolTest, RotationReusesDeactivatedObjects) {
    ObjectPool* pool = MakePool(2, 1);
    engine::Object* first = pool->SpawnFromPool("A", engine::Vec3(1, 2, 3), engine::Vec3(0, 90, 0));
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->ActiveInHierarchy());
    EXPECT_TRUE(engine::math::NearlyEqual(first->GetTransform().Position(), engine::Vec3(1, 2, 3)));
    first->SetActive(false);
    // With two objects in the rotation, the other one is next in turn, even though the first is
    // idle again. The spawn after it comes round to the first.
    engine::Object* second = pool->SpawnFromPool("A", engine::Vec3(0), engine::math::Identity());
    EXPECT_NE(second, first);
    EXPECT_EQ(pool->SpawnFromPool("A", engine::Vec3(0), engine::math::Identity()), first);
}

TEST_F(PoolTest, ParentedSpawnLeavesTheRotationUntilGivenBack) {
    ObjectPool* pool = MakePool(2, 1);
    engine::Object* holder = world.CreateObject("Holder");
    engine::Object* taken = pool->SpawnFromPool("A", holder);
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->GetTransform().ParentObject(), holder);
    EXPECT_EQ(pool->QueueSize("A"), 1u);
    taken->SetActive(false);
    // The taken object is inactive again but no longer queued, so the pool cannot hand it out.
    EXPECT_NE(pool->SpawnFromPool("A", engine::Vec3(0), engine::math::Identity()), taken);
    pool->ReturnToPool("A", taken);
    pool->ReturnToPool("A", taken);  // never queued twice
    EXPECT_FALSE(taken->ActiveSelf());
    EXPECT_EQ(taken->GetTransform().ParentObject(), &pool->GetObject());
    // One object stayed and one came back; a double return that queued twice would give 3.
    EXPECT_EQ(pool->QueueSize("A"), 2u);
}

TEST_F(PoolTest, UnknownTagEarlySpawnAndDuplicateTag) {
    engine::ScopedLogCapture log;
    engine::Object* t = world.CreateObject("T");
    t->SetActive(false);
    auto* pool = world.CreateObject("Pool")->AddComponent<ObjectPool>();
    pool->pools.push_back({"A", t, 1});
    // The first entry for a tag wins, so this size of 5 must have no effect, and the entry after
    // it must still be built.
    pool->pools.push_back({"A", t, 5});
    pool->pools.push_back({"C", t, 2});
    EXPECT_EQ(pool->SpawnFromPool("A", engine::Vec3(0), engine::math::Identity()), nullptr);  // not built yet
    world.Step();
    EXPECT_EQ(pool->QueueSize("A"), 1u);
    EXPECT_EQ(pool->QueueSize("C"), 2u);  // built after the duplicate
    EXPECT_EQ(pool->SpawnFromPool("Nope", engine::Vec3(0), engine::math::Identity()), nullptr);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "Nope"));
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "configured twice"));
}

TEST_F(PoolTest, UsageOrderMovesTheSpawnedTagToTheHead) {
    ObjectPool* pool = MakePool();
    pool->MoveTagToHead("A");
    EXPECT_EQ(pool->TagUsageQueue(), (std::vector<std::string>{"A", "B"}));
    pool->MoveTagToHead("B");
    EXPECT_EQ(pool->TagUsageQueue(), (std::vector<std::string>{"B", "A"}));
    // An unknown tag is ignored and not added to the order.
    pool->MoveTagToHead("missing");
    EXPECT_EQ(pool->TagUsageQueue(), (std::vector<std::string>{"B", "A"}));
}

}  // namespace pool_test
