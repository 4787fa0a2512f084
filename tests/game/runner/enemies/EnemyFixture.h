#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/render/DamageNumbers.h"
#include "engine/ui/Label.h"
#include "game/core/ObjectPool.h"
#include "game/runner/effects/EffectTypes.h"
#include "game/runner/enemies/EnemyBulletController.h"
#include "game/runner/enemies/EnemyObstacleBehaviour.h"
#include "game/runner/enemies/EnemyObstacleView.h"
#include "game/runner/enemies/EnemyTypes.h"
#include "game/runner/shooting/ShootingTypes.h"
#include "tests/game/runner/character/CharacterFixture.h"

namespace enemy_test {

// The character's world (stat store, features, a creature queue) plus a pool of coins and enemy
// bullets and a damage-number template. Enemies are built in one creation batch with their view
// added before them, as scene data may list them.
class EnemyTest : public character_test::CharacterTest {
protected:
    static constexpr float kBulletSpeed = 10;

    void SetUp() override {
        CharacterTest::SetUp();
        RegisterEffectTypes();
        RegisterShootingTypes();
        RegisterEnemyTypes();
        pool = world.CreateObject("ObjectPool")->AddComponent<ObjectPool>();
        engine::Object* bullet = Inactive("EnemyBulletTemplate");
        auto* box = bullet->AddComponent<engine::BoxCollider>();
        box->SetIsTrigger(true);
        box->SetSize(engine::Vec3(0.2f));
        bullet->AddComponent<EnemyBulletController>()->SetBulletSpeed(kBulletSpeed);
        pool->pools = {{"Coin", Inactive("CoinTemplate"), 2}, {"EnemyBullet", bullet, 2}};
        effect = world.CreateObject("HitNumbers")->AddComponent<engine::DamageNumberEffect>();
        world.Step();  // builds the pool
    }

    engine::Object* Inactive(const std::string& name) {
        engine::Object* o = world.CreateObject(name);
        o->SetActive(false);
        return o;
    }

    // Idle, with any-state triggers into a strike clip (OnHit at 0.25 s), a shot clip (OnShoot at
    // 0.1 s) and a hit clip, each going back to idle at its end.
    static std::shared_ptr<engine::AnimatorController> EnemyController() {
        auto c = std::make_shared<engine::AnimatorController>();
        c->name = "EnemyController";
        c->parameters = {{"Run", engine::AnimatorParameterType::Bool},
                         {"Attack", engine::AnimatorParameterType::Trigger},
                         {"Shoot", engine::AnimatorParameterType::Trigger},
                         {"TakeHit", engine::AnimatorParameterType::Trigger}};
        auto state = [](std::string name, float length, std::string event, float at) {
            engine::AnimatorState s;
            s.name = name;
            s.clip.name = name;
            s.clip.length = length;
            s.clip.loop = event.empty() && name == "Idle";
            if (!event.empty()) s.clip.events.push_back({at, event});
            return s;
        };
        c->states = {state("Idle", 1, "", 0), state("Strike", 0.5f, "OnHit", 0.25f), state("Shoot", 0.5f, "OnShoot", 0.1f),
                     state("TakeHit", 0.2f, "", 0)};
        auto toClip = [&](std::string trigger, std::string to) {
            engine::AnimatorTransition in;
            in.fromAnyState = true;
            in.to = to;
            in.conditions.push_back({engine::AnimatorConditionMode::If, trigger, 0});
            c->transitions.push_back(in);
            engine::AnimatorTransition back;
            back.from = to;
            back.to = "Idle";
            back.hasExitTime = true;
            back.exitTime = 1;
            c->transitions.push_back(back);
        };
        toClip("Attack", "Strike");
        toClip("Shoot", "Shoot");
        toClip("TakeHit", "TakeHit");
        return c;
    }

    template <class E = EnemyObstacleBehaviour, class V = EnemyObstacleView>
    struct Enemy {
        engine::Object* object = nullptr;
        E* enemy = nullptr;
        V* view = nullptr;
        engine::Animator* animator = nullptr;
        engine::Label* label = nullptr;
        engine::Object* damageTextAt = nullptr;
    };

    // An enemy ("Targetable", trigger box) at the position with an animator, a health label and a
    // damage-number spot 2 units above it.
    template <class E = EnemyObstacleBehaviour, class V = EnemyObstacleView>
    Enemy<E, V> MakeEnemy(int baseHealth, const engine::Vec3& position = {0, 0, 10}) {
        engine::World::Batch batch(world);
        engine::Object* o = world.CreateObject("Enemy");
        o->SetTag("Targetable");
        o->GetTransform().SetPosition(position);
        o->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
        auto* animator = o->AddComponent<engine::Animator>();
        animator->SetController(EnemyController());
        auto* label = world.CreateObject("Health", o)->AddComponent<engine::Label>();
        engine::Object* damageTextAt = world.CreateObject("DamageTextAt", o);
        damageTextAt->GetTransform().SetLocalPosition({0, 2, 0});
        V* view = o->AddComponent<V>();
        view->SetVisuals(label, animator, effect, damageTextAt);
        E* enemy = o->AddComponent<E>();
        enemy->SetBaseHealth(baseHealth);
        enemy->SetAudioData(engine::AssetRef<AudiosSO>("AudiosSO"));
        return {o, enemy, view, animator, label, damageTextAt};
    }

    // Active copies from the pool whose name starts with the prefix.
    std::vector<engine::Object*> ActiveCopies(const std::string& prefix) const {
        std::vector<engine::Object*> out;
        for (engine::Object* c : pool->GetTransform().Children())
            if (c->ActiveSelf() && c->Name().rfind(prefix, 0) == 0) out.push_back(c);
        return out;
    }
    const std::vector<engine::DamageNumber>& Numbers() { return world.GetSystem<engine::DamageNumbers>().Active(); }

    ObjectPool* pool = nullptr;
    engine::DamageNumberEffect* effect = nullptr;
};

}  // namespace enemy_test
