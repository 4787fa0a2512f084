#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include <gtest/gtest.h>
#include <fmt/format.h>

#include "TweenTestSupport.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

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

// What game code does in play, frame after frame, on an object that comes and goes: handlers
// added and taken out (one of them from inside the raise), a short routine, a delayed call, and
// tweens and a sequence whose callbacks hold weak handles. Once warm, none of it allocates.
class Churner : public engine::Component {
public:
    static inline engine::Event<> Ping;
    void OnEnabled() override { Ping.Add(&Churner::OnPing, this); }
    void OnDisabled() override { Ping.Remove(&Churner::OnPing, this); }
    void OnPing() {
        Ping.Remove(&Churner::OnPing, this);  // during the raise: still called in it, not after
        ++pings;
    }
    void Churn() {
        Ping.Add(&Churner::OnPing, this);
        StartRoutine(Blink());
        engine::Ref<Churner> self(this);
        Invoke("Later", 0.05, [self] {
            if (Churner* c = self.Get()) ++c->calls;
        });
        engine::Tweens::ScaleTo(GetTransform(), 1.1f, 0.1f).OnComplete([self] {
            if (Churner* c = self.Get()) ++c->calls;
        });
        engine::Tweens::Sequence()
            .Append(engine::Tweens::MoveXTo(GetTransform(), 1.0f, 0.05f))
            .Append(engine::Tweens::MoveXTo(GetTransform(), 0.0f, 0.05f));
    }
    engine::Routine Blink() {
        co_yield engine::WaitSeconds(0.05);
        ++blinks;
    }
    int pings = 0, calls = 0, blinks = 0;
};

TEST(AllocationTest, EventsRoutinesAndTweensInPlayAllocateNothing) {
    engine::World world;
    std::vector<Churner*> churners;
    for (int i = 0; i < 20; ++i) churners.push_back(world.CreateObject(fmt::format("C{}", i))->AddComponent<Churner>());
    auto frame = [&](int i) {
        Churner* c = churners[static_cast<std::size_t>(i) % churners.size()];
        c->GetObject().SetActive(false);
        c->GetObject().SetActive(true);
        c->Churn();
        Churner::Ping.Raise();
        world.Step();
    };
    for (int i = 0; i < 120; ++i) frame(i);  // warm: lists and pools reach their peak

    g_allocations = 0;
    g_counting = true;
    for (int i = 0; i < 120; ++i) frame(i);
    g_counting = false;

    EXPECT_EQ(g_allocations.load(), 0);
    int pings = 0, calls = 0, blinks = 0;
    for (const Churner* c : churners) {
        pings += c->pings;
        calls += c->calls;
        blinks += c->blinks;
    }
    EXPECT_GT(pings, 240);  // handlers added in play did run
    EXPECT_GT(calls, 300);  // delayed calls and tween callbacks ran
    EXPECT_GT(blinks, 200);
    Churner::Ping.Clear();
}

}  // namespace
