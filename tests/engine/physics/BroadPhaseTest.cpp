/*
 * Compares two views of the same sphere overlaps: the set each ball builds up from enter and exit
 * events, and a set worked out afresh from positions and radii. Every frame first moves some balls
 * and all carriers, then steps the world once, then tests each ball against every other. The event
 * sets are carried from frame to frame, so one lost or extra event shows up as a mismatch after
 * the step that caused it. The whole test runs once per layout.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"

namespace {

// Keeps the set of objects this one overlaps, from the trigger events alone.
class Contacts : public engine::Component {
public:
    // Keyed by the other object's id, which is enough to name a pair here because each ball has a
    // single collider.
    void OnVolumeEntered(engine::Collider& other) override { touching.insert(other.GetObject().InstanceId()); }
    void OnVolumeExited(engine::Collider& other) override { touching.erase(other.GetObject().InstanceId()); }
    std::set<int> touching;
};

// The pointers refer to things living in the world and stay usable because the test destroys
// nothing. The radius is kept apart from the collider so that the expected overlaps don't depend
// on it.
struct Ball {
    engine::Object* object;
    Contacts* contacts;
    float radius;
};

enum class Layout { AlongZ, AlongX, Cluster };

// Trigger spheres laid out along z (the run), along x, or heaped in a small space, a few of them
// huge, some riding on moving parents, some moving on their own: every frame the trigger events
// agree with the overlaps worked out from the spheres' centres and radii.
class BroadPhase : public ::testing::TestWithParam<Layout> {};

TEST_P(BroadPhase, EventsFollowTheOverlapsWhateverTheLayout) {
    engine::World world;
    engine::Random random(3);
    std::vector<Ball> balls;
    std::vector<engine::Object*> carriers;
    const Layout layout = GetParam();
    // Only the two line layouts use the argument; the cluster draws its own x and y and stays
    // within a few units of the origin.
    auto place = [&](float along) {
        const float side = random.Range(-3.0f, 3.0f);
        switch (layout) {
            case Layout::AlongZ: return engine::Vec3(side, 0, along);
            case Layout::AlongX: return engine::Vec3(along, 0, side);
            case Layout::Cluster: return engine::Vec3(random.Range(-4.0f, 4.0f), random.Range(-1.0f, 1.0f), side);
        }
        // Not reached for the three enumerators, each of which returns above.
        return engine::Vec3(0);
    };
    for (int i = 0; i < 4; ++i) {
        engine::Object* carrier = world.CreateObject(fmt::format("Carrier{}", i));
        carrier->GetTransform().SetPosition(place(random.Range(0.0f, 200.0f)));
        carriers.push_back(carrier);
    }
    for (int i = 0; i < 400; ++i) {
        // Every 25th ball rides on a carrier, in turn: ball 125 gives 125 / 25 = 5, and 5 % 4
        // picks carrier 1.
        engine::Object* parent = i % 25 == 0 ? carriers[static_cast<std::size_t>(i / 25 % 4)] : nullptr;
        engine::Object* o = world.CreateObject(fmt::format("Ball{}", i), parent);
        // Balls 0, 97, 194, 291 and 388 are the huge ones. No transform is scaled, so this radius
        // is also the world radius.
        const float radius = i % 97 == 0 ? 30.0f : random.Range(0.2f, 0.8f);
        if (parent) o->GetTransform().SetLocalPosition({random.Range(-1.0f, 1.0f), 0, random.Range(-1.0f, 1.0f)});
        else o->GetTransform().SetPosition(place(i * 0.5f));
        auto* sphere = o->AddComponent<engine::SphereCollider>();
        sphere->SetRadius(radius);
        sphere->SetIsTrigger(i % 3 != 0);
        balls.push_back({o, o->AddComponent<Contacts>(), radius});
    }
    for (int frame = 0; frame < 40; ++frame) {
        // Every seventh ball wanders on its own; 0, 175 and 350 have a parent and are left to
        // their carrier.
        for (std::size_t i = 0; i < balls.size(); i += 7) {
            engine::Transform& t = balls[i].object->GetTransform();
            if (t.ParentObject()) continue;
            t.SetPosition(t.Position() + engine::Vec3(random.Range(-0.6f, 0.6f), 0, random.Range(-0.6f, 0.6f)));
        }
        // Riders are carried along without their own transforms being touched, so their overlaps
        // change only through the parent.
        for (engine::Object* carrier : carriers)
            carrier->GetTransform().SetPosition(carrier->GetTransform().Position() +
                                                (layout == Layout::AlongX ? engine::Vec3(0.7f, 0, 0) : engine::Vec3(0, 0, 0.7f)));
        world.Step();
        for (std::size_t i = 0; i < balls.size(); ++i) {
            std::set<int> expected;
            const engine::Vec3 a = balls[i].object->GetTransform().Position();
            for (std::size_t j = 0; j < balls.size(); ++j) {
                if (i == j || (i % 3 == 0 && j % 3 == 0)) continue;  // two solids never trigger
                const engine::Vec3 b = balls[j].object->GetTransform().Position();
                const float gap = glm::length(a - b) - balls[i].radius - balls[j].radius;
                if (std::abs(gap) < 1e-3f) continue;  // too close to call: skip the frame's check of this ball
                if (gap < 0) expected.insert(balls[j].object->InstanceId());
            }
            // A copy, because the erasing below must not disturb the set that later events go on
            // updating.
            std::set<int> seen = balls[i].contacts->touching;
            // Borderline pairs are left out of the comparison on both sides.
            for (std::size_t j = 0; j < balls.size(); ++j) {
                const engine::Vec3 b = balls[j].object->GetTransform().Position();
                // Erasing an id that isn't in the set does nothing, so pairs without an event need
                // no special case.
                if (std::abs(glm::length(a - b) - balls[i].radius - balls[j].radius) < 1e-3f)
                    seen.erase(balls[j].object->InstanceId());
            }
            ASSERT_EQ(seen, expected) << "ball " << i << " in frame " << frame;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, BroadPhase, ::testing::Values(Layout::AlongZ, Layout::AlongX, Layout::Cluster),
                         [](const auto& info) {
                             // The names become test name suffixes and must differ; a further
                             // layout would fall into the default and clash with "Cluster".
                             switch (info.param) {
                                 case Layout::AlongZ: return std::string("AlongZ");
                                 case Layout::AlongX: return std::string("AlongX");
                                 default: return std::string("Cluster");
                             }
                         });

}  // namespace
