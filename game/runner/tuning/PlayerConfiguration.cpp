#include "game/runner/tuning/PlayerConfiguration.h"

#include <algorithm>
#include <cmath>
#include <limits>

void PlayerConfiguration::ChangeMaxSpeed(float speedToAdd) {
    const float v = _baseSpeed + speedToAdd;
    // NaN would stall the run for good; treat it as the floor.
    _currentMaxSpeed = std::isnan(v) ? 1.0f : std::clamp(v, 1.0f, std::numeric_limits<float>::max());
}

void PlayerConfiguration::IncreaseCurrentSpeedWithSpeedUpFactor() {
    _currentSpeed = std::max(std::min(_currentSpeed + _speedUpFactor, _currentMaxSpeed), 1.0f);
}
