#pragma once

#include "game/runner/shooting/ParticleBulletController.h"

// The shooting enemies' bullet: flies backward, toward the character, and costs it experience
// equal to its power. It never knocks the character back.
class EnemyBulletController : public ParticleBulletController {
public:
    engine::Vec3 GetDirectionVector() const override { return engine::math::Back(); }
    void OnVolumeEntered(engine::Collider& other) override;
};
