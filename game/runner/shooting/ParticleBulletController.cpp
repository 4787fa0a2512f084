/*
 * Moves an armed bullet along the direction its subclass gives, checking the distance before each
 * step, so the last step may carry it past the limit. Position the object before arming it, since
 * the travel is measured from there.
 */
#include "game/runner/shooting/ParticleBulletController.h"

#include "engine/core/World.h"

void ParticleBulletController::OnFrame() {
    if (!_isActive) return;
    if (IsAtMaxDistance()) {
        Reset();
        return;
    }
    engine::Transform& t = GetTransform();
    t.SetPosition(t.Position() + GetDirectionVector() * (_bulletSpeed * GetWorld().GetTime().DeltaTime()));
}

void ParticleBulletController::SetupBullet(float power, float maxTravelDistance) {
    _power = power;
    _maxTravelDistance = maxTravelDistance;
    startingPosition = GetTransform().Position();
    _isActive = true;
}

void ParticleBulletController::SetActive(bool active) {
    startingPosition = GetTransform().Position();
    _isActive = active;
}

void ParticleBulletController::Reset() {
    _power = 0;
    startingPosition = GetTransform().Position();
    _isActive = false;
    GetObject().SetActive(false);
}

bool ParticleBulletController::IsAtMaxDistance() const {
    // With a limit of 0, 0 < 0 is false, so the bullet resets on its first frame.
    return !(glm::distance(startingPosition, GetTransform().Position()) < _maxTravelDistance);
}
