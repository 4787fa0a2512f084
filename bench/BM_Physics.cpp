/*
 * Measures what one frame and one ray cast cost in a world crowded with colliders. Track builds
 * that world in its constructor, ahead of the timed loop, and keeps pointers to the objects that
 * move. The two frame benchmarks shift those objects and then step the world, so their figures
 * cover both; the ray cast benchmark leaves the world still and moves only the ray.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"

namespace {

// Something that listens, so trigger events are delivered to a real hook.
class Counter : public engine::Component {
public:
    void OnVolumeEntered(engine::Collider&) override { ++entered; }
    void OnVolumeExited(engine::Collider&) override { ++exited; }
    int entered = 0;
    int exited = 0;
};

// A long track: 1,950 still colliders (gates, coins, blocks) over 1,000 units of z and 50 moving
// ones (bullets and enemies) sweeping along it.
// With `alongX`, the same colliders stand in a row along x instead (a layout no sweep on one axis
// may turn quadratic).
struct Track {
    engine::World world;
    std::vector<engine::Object*> moving;
    bool alongX;

    // The fixed seed, and an order of draws that does not depend on alongX, give both layouts the
    // same sides, turns and starting points, so that only the axis differs.
    explicit Track(bool alongX = false) : alongX(alongX) {
        engine::Random random(11);
        for (int i = 0; i < 1950; ++i) {
            engine::Object* o = world.CreateObject("Still");
            const float side = random.Range(-4.0f, 4.0f);
            o->GetTransform().SetPosition(alongX ? engine::Vec3(i * 0.5f, 0.5f, side) : engine::Vec3(side, 0.5f, i * 0.5f));
            // One in four is a turned box and the rest are spheres, the even ones triggers: 1 and
            // 3 are plain spheres, 2 is a trigger, 4 a box again.
            if (i % 4 == 0) {
                o->GetTransform().SetLocalRotation(engine::math::Euler(0, random.Range(0.0f, 90.0f), 0));
                o->AddComponent<engine::BoxCollider>()->SetSize({1.5f, 1, 0.3f});
            } else {
                auto* s = o->AddComponent<engine::SphereCollider>();
                s->SetIsTrigger(i % 2 == 0);
            }
            o->AddComponent<Counter>();
        }
        for (int i = 0; i < 50; ++i) {
            engine::Object* o = world.CreateObject("Moving");
            const float side = random.Range(-4.0f, 4.0f);
            const float along = random.Range(0.0f, 950.0f);
            o->GetTransform().SetPosition(alongX ? engine::Vec3(along, 0.5f, side) : engine::Vec3(side, 0.5f, along));
            o->AddComponent<engine::SphereCollider>()->SetIsTrigger(true);
            o->AddComponent<Counter>();
            moving.push_back(o);
        }
        // Takes the new objects' first frame here, so that it stays out of the timings.
        world.Step();
    }

    void Advance() {
        for (engine::Object* o : moving) {
            engine::Transform& t = o->GetTransform();
            engine::Vec3 p = t.Position();
            float& along = alongX ? p.x : p.z;
            along += 0.4f;
            // The last still collider stands at 1949 * 0.5 = 974.5, so a mover starts over just
            // past it: 974.8 becomes 975.2, then 0.
            if (along > 975) along = 0;
            t.SetPosition(p);
        }
    }
};

void BM_PhysicsTrackFrame(benchmark::State& state) {
    Track track;
    for (auto _ : state) {
        track.Advance();
        track.world.Step();
    }
    state.SetLabel("2000 colliders, 50 moving, one frame");
}
BENCHMARK(BM_PhysicsTrackFrame)->Unit(benchmark::kMicrosecond);

void BM_PhysicsRowFrame(benchmark::State& state) {
    Track track(true);
    for (auto _ : state) {
        track.Advance();
        track.world.Step();
    }
    state.SetLabel("the same 2000 in a row along x, one frame");
}
BENCHMARK(BM_PhysicsRowFrame)->Unit(benchmark::kMicrosecond);

void BM_PhysicsTrackRaycast(benchmark::State& state) {
    Track track;
    auto& physics = track.world.GetSystem<engine::Physics>();
    float x = -4;
    for (auto _ : state) {
        x = x > 4 ? -4 : x + 0.01f;
        benchmark::DoNotOptimize(physics.Raycast({x, 0.5f, 0}, {0, 0, 1}, 100, engine::Physics::kAllLayers, false));
    }
}
BENCHMARK(BM_PhysicsTrackRaycast)->Unit(benchmark::kMicrosecond);

}  // namespace
