#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "game/creatures/CatchorbLockBehavior.h"
#include "game/creatures/CollectableCatchorbBehavior.h"
#include "game/creatures/MonlingQueueController.h"
#include "game/creatures/SectionGateController.h"
#include "game/creatures/SectionGateSingle.h"
#include "game/progression/FeatureController.h"
#include "game/runner/character/PlayerController.h"
#include "game/runner/enemies/EnemyObstacleBehaviour.h"
#include "game/runner/gates/GateBlockerController.h"
#include "game/runner/gates/GateController.h"
#include "game/runner/pickups/CollectableCoinController.h"
#include "game/shell/LevelBehaviour.h"
#include "game/stats/PlayerData.h"

namespace scenarios {

// What a run met, read off the level's own pieces: the gates passed with the value each changed,
// enemies shot down (and whether a coin fell where each stood), knock-backs, orbs sent to the belt,
// the section gates' swaps and the creature queue before and after. Attach after each level start
// (Watch), call Before() before each frame.
class RunRecorder {
public:
    struct GatePass {
        EGateEffectType effect;
        float coef;    // the coefficient when passed
        float before;  // the value the gate changes, in the frame before
        float after;   // and right after its effect
    };
    struct Swap {
        int collected;           // orbs in the gate's sockets when the character passed
        std::vector<int> orbs;   // their creature levels
    };

    std::vector<GatePass> gates;
    int enemiesKilled = 0;
    int coinsDropped = 0;  // by those enemies, where they fell
    int knockBacks = 0;
    std::vector<engine::Vec3> knockBackAt;  // where the character stood
    int enemyShotsTaken = 0;
    int blockersBroken = 0;
    int orbsSent = 0;
    std::vector<Swap> swaps;
    std::vector<int> queueAtStart;  // creature levels, front first
    std::vector<int> queueNow;

    // Subscribes to the pieces of the level just started.
    void Watch(engine::World& world) {
        *this = RunRecorder();
        _world = &world;
        for (GateController* gate : world.FindAll<GateController>(true)) {
            engine::Ref<GateController> ref(gate);
            _tokens.push_back(gate->GetStateMachine().GetActiveState()->TriggerEntered.Subscribe([this, ref] {
                if (const GateController* g = ref.Get()) {
                    const EGateEffectType effect = g->GetGateData().gateEffectType;
                    gates.push_back({effect, g->GetGateData().effectCoef, ValueBefore(effect), Value(effect)});
                }
            }));
        }
        for (EnemyObstacleBehaviour* enemy : world.FindAll<EnemyObstacleBehaviour>(true)) {
            engine::Ref<EnemyObstacleBehaviour> ref(enemy);
            _tokens.push_back(enemy->Death.Subscribe([this, ref] {
                ++enemiesKilled;
                // The enemy's view drops the coin first: it subscribed at creation.
                if (const EnemyObstacleBehaviour* e = ref.Get()) {
                    const engine::Vec3 at = e->GetTransform().Position();
                    for (const CollectableCoinController* coin : _world->FindAll<CollectableCoinController>()) {
                        const engine::Vec3 c = coin->GetTransform().Position();
                        if (std::abs(c.x - at.x) < 0.01f && c.y == 0 && std::abs(c.z - at.z) < 0.01f) ++coinsDropped;
                    }
                }
            }));
        }
        for (GateBlockerController* blocker : world.FindAll<GateBlockerController>(true))
            _tokens.push_back(blocker->Death.Subscribe([this] { ++blockersBroken; }));
        for (auto* lock : world.FindAll<Tavrin::Game::Scripts::CatchorbLockBehavior>(true)) _locks.emplace_back(lock);
        for (auto* orb : world.FindAll<Tavrin::Game::Scripts::CollectableCatchorbBehavior>(true))
            _tokens.push_back(orb->SentToBelt.Subscribe([this] { ++orbsSent; }));
        // Each trigger belongs to the section gate that stands across the lane from it.
        for (SectionGateSingle* single : world.FindAll<SectionGateSingle>(true)) {
            engine::Ref<SectionGateController> gate;
            for (SectionGateController* g : world.FindAll<SectionGateController>(true))
                if (std::abs(g->GetTransform().Position().z - single->GetTransform().Position().z) < 0.5f) gate = g;
            _tokens.push_back(single->PlayerTriggered.Subscribe([this, gate](PlayerController*) {
                Swap swap{0, {}};
                if (const SectionGateController* g = gate.Get())
                    for (const auto& orb : g->CollectedCatchorbs())
                        if (orb) swap.orbs.push_back(orb->GetMonlingLevel());
                swap.collected = static_cast<int>(swap.orbs.size());
                swaps.push_back(std::move(swap));
            }));
        }
        for (PlayerController* player : world.FindAll<PlayerController>(true)) {
            _player = player;
            _tokens.push_back(player->PlayerStateMachine()->EnteredDamagedState.Subscribe([this](float) {
                ++knockBacks;
                if (PlayerController* p = _player.Get()) knockBackAt.push_back(p->GetTransform().Position());
            }));
        }
        _tokens.push_back(PlayerController::TookDamage.Subscribe([this](float) { ++enemyShotsTaken; }));
    }

    // Before each frame: the values gates change, and the queue once it is there.
    void Before() {
        for (int e = 0; e < 4; ++e) _before[e] = Value(static_cast<EGateEffectType>(e));
        if (PlayerController* player = _player.Get()) {
            if (auto* queue = player->GetMonlingQueue()) {
                queueNow.clear();
                for (const auto& m : queue->MonlingQueue())
                    if (m) queueNow.push_back(m->GetLevel());
                if (queueAtStart.empty()) queueAtStart = queueNow;
            }
        }
    }

    int LocksBroken() const {
        return static_cast<int>(
            std::count_if(_locks.begin(), _locks.end(), [](const auto& l) { return l && l->IsDead(); }));
    }

    std::string Describe() const {
        std::string out = "gates:";
        for (const auto& g : gates)
            out += fmt::format(" [{} {:g}: {:g} -> {:g}]", static_cast<int>(g.effect), g.coef, g.before, g.after);
        out += fmt::format("; enemies killed {} (coins {}), knock-backs {}, enemy shots {}, blockers {}, locks {}, "
                           "orbs sent {}; swaps:",
                           enemiesKilled, coinsDropped, knockBacks, enemyShotsTaken, blockersBroken, LocksBroken(),
                           orbsSent);
        for (const auto& k : knockBackAt) out += fmt::format(" (knocked at {:.1f},{:.1f})", k.x, k.z);
        for (const auto& s : swaps) out += fmt::format(" [{} orbs: {}]", s.collected, fmt::join(s.orbs, ","));
        out += fmt::format("; queue {} -> {}", fmt::join(queueAtStart, ","), fmt::join(queueNow, ","));
        return out;
    }

    static float Value(EGateEffectType effect) {
        const FeatureController* f = FeatureController::instance();
        if (!f || !f->IsInitialized()) return 0;
        switch (effect) {
            case EGateEffectType::Year: return f->ExperienceFeature()->Experience();
            case EGateEffectType::Coin: return Game::Scripts::Models::PlayerData::Instance().CurrencyAmount();
            case EGateEffectType::TongueRange: return f->RangeFeature()->AttackRange();
            case EGateEffectType::TongueRate: return f->AttackSpeedFeature()->PlayerAttackSpeedMultiplier();
        }
        return 0;
    }

private:
    float ValueBefore(EGateEffectType effect) const { return _before[static_cast<int>(effect)]; }

    engine::World* _world = nullptr;
    engine::Ref<PlayerController> _player;
    std::vector<engine::Subscription> _tokens;
    std::vector<engine::Ref<Tavrin::Game::Scripts::CatchorbLockBehavior>> _locks;
    float _before[4] = {0, 0, 0, 0};
};

}  // namespace scenarios
