#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include <gtest/gtest.h>

#include "TweenTestSupport.h"

#include "support/AllocationCounter.h"

using allocation_counter::g_allocations;
using allocation_counter::g_counting;

namespace {

using engine::LoopType;
using engine::Tweens;

TEST(TweenAllocations, RunningTweensAllocateNothingPerFrame) {
    engine::World world;
    std::vector<tweentest::Box> boxes(50);
    std::vector<engine::Object*> objects;
    for (int i = 0; i < 50; ++i) objects.push_back(world.CreateObject("O"));
    const std::vector<engine::Vec3> path{{1, 0, 0}, {1, 1, 0}, {0, 1, 1}};
    int calls = 0;
    for (int i = 0; i < 50; ++i) {
        engine::Transform& t = objects[static_cast<std::size_t>(i)]->GetTransform();
        auto& box = boxes[static_cast<std::size_t>(i)];
        Tweens::To<float>(box.Get(), box.Set(), 5.0f, 0.3f).SetLoops(-1, LoopType::Yoyo).OnUpdate([&] { ++calls; });
        switch (i % 5) {
            case 0: Tweens::MoveTo(t, {1, 2, 3}, 0.4f).SetLoops(-1, LoopType::Incremental); break;
            case 1: Tweens::RotateTo(t, engine::Vec3(0, 400, 0), 0.5f, engine::RotateMode::FastBeyond360).SetLoops(-1); break;
            case 2: Tweens::ShakePosition(t, 0.25f, engine::Vec3(1)).SetLoops(-1); break;
            case 3: Tweens::PathTo(t, path, 0.6f).SetLoops(-1, LoopType::Yoyo); break;
            case 4: {
                engine::Sequence seq = Tweens::Sequence();
                seq.Append(Tweens::ScaleTo(t, 2, 0.2f))
                    .Join(Tweens::JumpTo(t, {0, 0, 2}, 1, 2, 0.3f))
                    .AppendInterval(0.1f)
                    .AppendCallback([&] { ++calls; })
                    .SetLoops(-1, LoopType::Restart);
                break;
            }
        }
    }
    world.Step(30);  // settle: records started, lists sized
    g_allocations = 0;
    g_counting = true;
    world.Step(120);
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0);
    EXPECT_GT(calls, 0);
}

}  // namespace
