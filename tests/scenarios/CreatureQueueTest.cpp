#include <algorithm>
#include <cmath>

#include <fmt/ranges.h>

#include "game/creatures/BaseMonlingBehavior.h"
#include "game/creatures/MonlingQueueController.h"
#include "game/creatures/SectionGateSingle.h"
#include "game/progression/FeatureController.h"
#include "tests/scenarios/ScenarioFixture.h"

namespace scenarios {
namespace {

using Monling = Tavrin::Game::Scripts::Abstract::BaseMonlingBehavior;
using Tavrin::Game::Scripts::MonlingQueueController;

constexpr int kTwoLevelFrames = 7200;

// Watches the character's creature queue through a level: every clip that ends was played by a
// creature standing shown in the queue, the creatures stay within the queue's room, one attack
// chain runs (clip ends never closer than a shrink and a pop-in apart), and at each clip end
// outside a swap the queue is well formed: every creature at full size in its slot, shown but for
// the one waiting to pop in.
class QueueWatch {
public:
    void Watch(engine::World& world) {
        _world = &world;
        _tokens.clear();
        _watched.clear();
        _first.clear();
        _queue = nullptr;
        _lastClipEnd = -1;
        if (PlayerController* player = world.FindFirst<PlayerController>()) _queue = player->GetMonlingQueue();
        for (SectionGateSingle* single : world.FindAll<SectionGateSingle>(true))
            _tokens.push_back(single->PlayerTriggered.Subscribe([this](PlayerController*) {
                if (MonlingQueueController* q = _queue.Get(); q && q->IsOnAttackMode()) ++gatesPassedWhileAttacking;
            }));
    }

    // After each frame.
    void Check() {
        MonlingQueueController* q = _queue.Get();
        if (!q) return;
        if (const FeatureController* f = FeatureController::instance(); f && f->IsInitialized())
            _fastest = std::max(_fastest, f->AttackSpeedFeature()->MonlingAttackSpeedMultiplier());
        const float room = Offset(Order(q), q->MonlingCountToShow()) + 0.5f;
        if (_first.empty())
            for (const auto& ref : q->MonlingQueue()) _first.push_back(ref.Get());
        for (const auto& ref : q->MonlingQueue()) {
            Monling* m = ref.Get();
            if (!m) continue;
            if (std::find(_first.begin(), _first.end(), m) == _first.end()) newcomersSeen = true;
            // Whatever stands in the queue is watched from then on.
            if (std::find(_watched.begin(), _watched.end(), m) == _watched.end()) {
                _watched.push_back(m);
                engine::Ref<Monling> watched(m);
                _tokens.push_back(m->CompletedAnimationCycle.Subscribe([this, watched](Monling*) {
                    if (Monling* attacker = watched.Get()) OnClipEnd(*attacker);
                }));
            }
            const engine::Vec3 at = m->GetTransform().LocalPosition();
            if (at.z > 0.5f || at.z < -room || std::abs(at.x) > 0.5f) {
                ++outOfPlace;
                problems.push_back(fmt::format("{} at ({:.2f}, {:.2f}) in the queue", m->GetObject().Name(), at.x, at.z));
            }
        }
    }

    int clipEnds = 0;
    int hiddenAttacks = 0;
    int outOfPlace = 0;
    int chainsOverlapping = 0;
    int wellFormedChecks = 0;
    int wellFormedAfterSwap = 0;
    int gatesPassedWhileAttacking = 0;
    bool newcomersSeen = false;
    std::vector<std::string> problems;

private:
    // The order the creatures had at the last move-up: the attacker (now at the back) first.
    static std::vector<const Monling*> Order(const MonlingQueueController* q) {
        std::vector<const Monling*> order;
        const auto& list = q->MonlingQueue();
        if (list.empty()) return order;
        order.push_back(list.back().Get());
        for (std::size_t i = 0; i + 1 < list.size(); ++i) order.push_back(list[i].Get());
        return order;
    }
    static float Offset(const std::vector<const Monling*>& order, int index) {
        float o = 0;
        for (int k = 1; k <= index && k < static_cast<int>(order.size()); ++k) {
            if (order[static_cast<std::size_t>(k - 1)]) o += order[static_cast<std::size_t>(k - 1)]->GetOffsets().backOffset;
            if (order[static_cast<std::size_t>(k)]) o += order[static_cast<std::size_t>(k)]->GetOffsets().frontOffset;
        }
        return o;
    }

    void OnClipEnd(Monling& attacker) {
        MonlingQueueController* q = _queue.Get();
        if (!q) return;
        ++clipEnds;
        const bool inQueue = attacker.GetTransform().Parent() &&
                             std::any_of(q->MonlingQueue().begin(), q->MonlingQueue().end(),
                                         [&](const auto& r) { return r.Get() == &attacker; });
        if (!attacker.GetIsModelActive() || !inQueue) {
            ++hiddenAttacks;
            problems.push_back(fmt::format("{} ended a clip {}", attacker.GetObject().Name(),
                                           inQueue ? "hidden" : "outside the queue"));
        }
        const double now = _world->GetTime().GameTime();
        // A shrink and a pop-in lie between two clip ends of one chain, at the fastest speed seen.
        const double least = (MonlingQueueController::kShrinkDuration + MonlingQueueController::kPopInDuration) /
                                 std::max(_fastest, 0.01f) -
                             2.0 / 60;
        if (_lastClipEnd >= 0 && now - _lastClipEnd < least) {
            ++chainsOverlapping;
            problems.push_back(fmt::format("clip ends {:.3f} s apart", now - _lastClipEnd));
        }
        _lastClipEnd = now;

        // Outside a swap (no new creature waiting to show), the queue is in its formation.
        const auto& list = q->MonlingQueue();
        const int count = q->MonlingCountToShow();
        if (static_cast<int>(list.size()) != count + 1) return;
        for (int i = 0; i <= count; ++i)
            if (q->MonlingAt(i) != list[static_cast<std::size_t>(i)].Get()) return;
        const std::vector<const Monling*> order = Order(q);
        bool formed = true;
        for (int k = 0; k <= count; ++k) {
            const Monling* m = order[static_cast<std::size_t>(k)];
            if (!m) return;
            // The one behind the last place waits hidden, at the size it shrank to, unless a swap
            // filled every place.
            const bool hiddenReserve = k == count && !m->GetIsModelActive();
            const engine::Vec3 at = m->GetTransform().LocalPosition();
            const float scale = m->GetTransform().LocalScale().x;
            const bool placed = hiddenReserve || (std::abs(at.z + Offset(order, k)) < 1e-3f && std::abs(at.x) < 1e-3f &&
                                                  std::abs(scale - 1) < 1e-4f);
            if ((!m->GetIsModelActive() && !hiddenReserve) || !placed) {
                formed = false;
                problems.push_back(fmt::format("{} at ({:.2f}, {:.2f}) scale {:.2f}, shown {} at place {} of a clip end",
                                               m->GetObject().Name(), at.x, at.z, scale, m->GetIsModelActive(), k));
            }
        }
        if (!formed) return;
        ++wellFormedChecks;
        if (newcomersSeen) ++wellFormedAfterSwap;
    }

    engine::World* _world = nullptr;
    engine::Ref<MonlingQueueController> _queue;
    std::vector<engine::Subscription> _tokens;
    std::vector<const Monling*> _watched;  // compared only, never followed
    std::vector<const Monling*> _first;    // the queue the level started with
    double _lastClipEnd = -1;
    float _fastest = 1;
};

// The bot plays levels 1 and 2, whose section gates swap captured creatures into the queue while
// it attacks. A new creature shows in its place before it attacks, never flies in from where it
// was made, one attack chain runs throughout, and the queue keeps its formation after the swaps.
TEST_F(GameScenario, CreaturesSwappedInWhileTheQueueAttacksKeepTheQueueWellFormed) {
    QueueWatch watch;
    Boot();
    engine::Subscription started = LevelBehaviour::Started.Subscribe([&] { watch.Watch(world()); });
    bool reached = false;
    for (int frame = 0; frame < kTwoLevelFrames && !reached; ++frame) {
        Step();
        watch.Check();
        reached = Traced("LoadLevel(3)");
    }
    ASSERT_TRUE(reached) << ::testing::PrintToString(trace);
    const std::size_t shown = std::min<std::size_t>(10, watch.problems.size());
    SCOPED_TRACE(fmt::format("{}", fmt::join(watch.problems.begin(), watch.problems.begin() + static_cast<long>(shown), "\n")));
    EXPECT_GE(watch.gatesPassedWhileAttacking, 1);
    EXPECT_TRUE(watch.newcomersSeen) << "a captured creature took a place in the queue";
    EXPECT_GT(watch.clipEnds, 20);
    EXPECT_EQ(watch.hiddenAttacks, 0);
    EXPECT_EQ(watch.outOfPlace, 0);
    EXPECT_EQ(watch.chainsOverlapping, 0);
    EXPECT_GE(watch.wellFormedAfterSwap, 3);
    EXPECT_TRUE(watch.problems.empty());
}

}  // namespace
}  // namespace scenarios
