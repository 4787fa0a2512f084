#include "app/headless/SteeringPlanner.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

#include "app/headless/WorldLookup.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/creatures/CatchorbLockBehavior.h"
#include "game/creatures/CollectableCatchorbBehavior.h"
#include "game/progression/FeatureController.h"
#include "game/runner/character/PlayerController.h"
#include "game/runner/enemies/EnemyBulletController.h"
#include "game/runner/enemies/EnemyObstacleBehaviour.h"
#include "game/runner/enemies/ObstacleBehaviour.h"
#include "game/runner/gates/GateBlockerController.h"
#include "game/runner/gates/GateController.h"
#include "game/runner/pickups/CollectableCoinController.h"

namespace app {

namespace {

using Tavrin::Game::Scripts::CatchorbLockBehavior;
using Tavrin::Game::Scripts::CollectableCatchorbBehavior;

bool Live(const engine::Component& c) { return !c.GetObject().IsDestroying() && c.GetObject().ActiveInHierarchy(); }

// The damage the character's shots deal per second: one shot per attack cycle of the shipped
// attack clip (half a second at speed 1).
float DamagePerSecond() {
    const FeatureController* f = FeatureController::instance();
    if (!f || !f->IsInitialized()) return 0;
    return f->AttackPowerFeature()->AttackPower() * 2.0f * f->AttackSpeedFeature()->PlayerAttackSpeedMultiplier();
}

// What passing the gate is worth: a coin gate pays the coefficient's size whatever its sign. A
// blocked gate is worth its coefficient only when the shots can break its blocker on the way
// (`shotSeconds` of shooting before the character reaches it), nothing otherwise.
float GateValue(const GateController& gate, float shotSeconds) {
    const GateData& data = gate.GetGateData();
    const float value = data.gateEffectType == EGateEffectType::Coin ? std::fabs(data.effectCoef) : data.effectCoef;
    const GateStateMachine& machine = gate.GetStateMachine();
    if (!machine.CurrentState() || machine.CurrentState() != machine.GetDeactiveState()) return value;
    const GateBlockerController* blocker = data.GateBlockerController();
    const bool breakable = blocker && DamagePerSecond() * shotSeconds > 1.2f * blocker->GetCurrentHealth();
    return breakable ? std::max(value, 0.0f) : 0.0f;
}

}  // namespace

void SteeringPlanner::Prepare(const engine::World& world) {
    _hazards.reserve(256);
    Lookup<GateController>(world);
    Lookup<CatchorbLockBehavior>(world);
    Lookup<CollectableCatchorbBehavior>(world);
    Lookup<ObstacleBehaviour>(world);
    Lookup<EnemyBulletController>(world);
    Lookup<CollectableCoinController>(world);
}

float SteeringPlanner::CostAt(float x, bool near) const {
    float cost = 0;
    for (const Span& s : _hazards)
        if (s.near == near && x > s.lo && x < s.hi) cost += s.cost;
    return cost;
}

SteeringPlanner::Plan SteeringPlanner::Choose(engine::World& world, const PlayerController& player, float lo,
                                              float hi, std::optional<float> hold) {
    const engine::Vec3 at = player.GetTransform().Position();
    const float speed = player.PlayerConfiguration().CurrentSpeed();
    const float hazardAhead = std::max(kMinHazardAhead, speed * kHazardSeconds);
    const engine::Transform* spawn = player.PlayerConfiguration().BulletSpawnTransform();
    // The shots leave beside the character: to hit something, stand that much to its side.
    const float shotDx = spawn ? spawn->Position().x - at.x : 0.0f;

    Plan plan;
    plan.x = std::clamp((lo + hi) * 0.5f, lo, hi);
    float goalZ = std::numeric_limits<float>::max();
    auto consider = [&](float z, float x, const char* goal) {
        const float ahead = z - at.z;
        if (ahead <= 0.3f || ahead > kLookAhead || ahead >= goalZ - at.z) return;
        goalZ = z;
        plan.x = x;
        plan.goal = goal;
    };
    _hazards.clear();
    // Kept clear of from `reach` ahead until the character is wholly past it.
    auto avoid = [&](const engine::Component& c, float reach, float cost) {
        const auto* collider = c.GetComponent<engine::Collider>();
        engine::Vec3 centre = c.GetTransform().Position();
        engine::Vec3 half(0.5f);
        if (collider && collider->Enabled()) {
            const engine::Bounds b = collider->GetBounds();
            centre = b.center;
            half = b.extents;
        }
        const float past = at.z - (centre.z + half.z);  // how far the character's centre is beyond it
        const float ahead = centre.z - half.z - at.z;
        if (ahead > std::max(reach, kPlanAhead) || past > 2 * kClearance) return;
        _hazards.push_back({centre.x - half.x - kClearance, centre.x + half.x + kClearance, ahead <= reach, cost});
    };

    // Gates: the best of the nearest row that gives something; any that would cost something is
    // kept clear of.
    const FeatureController* features = FeatureController::instance();
    const float range = features && features->IsInitialized() ? features->RangeFeature()->AttackRange() : 0.0f;
    // Seconds of shooting at something `ahead` before the character is `short` of it.
    auto shotSeconds = [&](float ahead, float shortOf) {
        return speed > 0 ? std::max(0.0f, std::min(ahead, range) - shortOf) / speed : 0.0f;
    };
    const auto& gates = Lookup<GateController>(world);
    float rowZ = std::numeric_limits<float>::max();
    for (const GateController* gate : gates) {
        if (!Live(*gate) || gate->IsDead()) continue;
        const float z = gate->GetTransform().Position().z;
        const float value = GateValue(*gate, shotSeconds(z - at.z, hazardAhead + 2.0f));
        if (GateValue(*gate, 0) < 0) avoid(*gate, hazardAhead, kLossCost);
        if (value > 0 && z - at.z > 0.3f && z - at.z <= kLookAhead) rowZ = std::min(rowZ, z);
    }
    const GateController* bestGate = nullptr;
    float bestValue = 0;
    for (const GateController* gate : gates) {
        if (!Live(*gate) || gate->IsDead()) continue;
        // The gates of one row stand within a unit of each other along the run.
        const float z = gate->GetTransform().Position().z;
        if (std::fabs(z - rowZ) > 1.0f) continue;
        // A blocker must fall before the character is about to touch it.
        const float value = GateValue(*gate, shotSeconds(z - at.z, hazardAhead + 2.0f));
        if (value > bestValue) {
            bestValue = value;
            bestGate = gate;
        }
    }
    if (bestGate) consider(bestGate->GetTransform().Position().z, bestGate->GetTransform().Position().x, "gate");

    for (const CatchorbLockBehavior* lock : Lookup<CatchorbLockBehavior>(world))
        if (Live(*lock) && !lock->IsDead())
            consider(lock->GetTransform().Position().z, lock->GetTransform().Position().x - shotDx, "lock");
    for (const CollectableCatchorbBehavior* orb : Lookup<CollectableCatchorbBehavior>(world))
        if (Live(*orb) && orb->GetIsActive())
            consider(orb->GetTransform().Position().z, orb->GetTransform().Position().x, "orb");

    // Obstacles, enemies and blockers: every kind knocks back; enemies far enough ahead are shot at.
    for (const ObstacleBehaviour* o : Lookup<ObstacleBehaviour>(world)) {
        if (!Live(*o)) continue;
        const engine::Vec3 p = o->GetTransform().Position();
        const float ahead = p.z - at.z;
        if (const auto* enemy = dynamic_cast<const EnemyObstacleBehaviour*>(o)) {
            if (enemy->IsDead()) continue;
            avoid(*o, std::max(hazardAhead, kDodgeEnemyWithin), kKnockBackCost);
            if (ahead > kDodgeEnemyWithin) consider(p.z, p.x - shotDx, "enemy");
        } else if (const auto* blocker = dynamic_cast<const GateBlockerController*>(o)) {
            if (!blocker->IsDead() && !blocker->IsTriggered()) avoid(*o, hazardAhead, kKnockBackCost);
        } else if (!o->IsTriggered()) {
            avoid(*o, hazardAhead, kKnockBackCost);
        }
    }
    for (const EnemyBulletController* bullet : Lookup<EnemyBulletController>(world))
        if (Live(*bullet) && bullet->IsActive()) avoid(*bullet, kBulletAhead, kLossCost);

    if (std::string_view(plan.goal) == "none") {
        for (const CollectableCoinController* coin : Lookup<CollectableCoinController>(world)) {
            if (!Live(*coin)) continue;
            const engine::Vec3 c = coin->GetTransform().Position();
            if (c.z - at.z <= kCoinLookAhead) consider(c.z, c.x, "coin");
        }
    }

    if (hold) {
        plan.x = *hold;
        plan.goal = "hold";
    }
    plan.x = std::clamp(plan.x, lo, hi);
    if (CostAt(plan.x, true) == 0) return plan;
    // The nearest place beside the hazards in the way, within reach, that costs least now, then
    // least with what comes next: a knock-back is worse than a loss, and a side that stays clear
    // of what follows beats a nearer one that leads into it.
    float best = plan.x;
    float bestScore = CostAt(plan.x, true) * kNowWeight + CostAt(plan.x, false) * kLaterWeight;
    for (const Span& s : _hazards) {
        for (float x : {s.lo - 0.05f, s.hi + 0.05f}) {
            if (x < lo || x > hi) continue;
            const float score = CostAt(x, true) * kNowWeight + CostAt(x, false) * kLaterWeight + std::fabs(x - plan.x);
            if (score < bestScore) {
                bestScore = score;
                best = x;
            }
        }
    }
    plan.dodging = best != plan.x;
    plan.x = best;
    return plan;
}

}  // namespace app
