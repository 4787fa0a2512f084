#pragma once

#include "game/creatures/BaseMonlingBehavior.h"

namespace Tavrin::Game::Scripts {

// The ordinary creature: attacks by playing its attack animation.
class MonlingBehavior : public Abstract::BaseMonlingBehavior {
public:
    void Attack(float attackSpeedMultiplier) override { PlayAttackAnimation(attackSpeedMultiplier); }

    template <class Archive>
    void Fields(Archive& ar) {
        BaseMonlingBehavior::Fields(ar);
    }
};

}  // namespace Tavrin::Game::Scripts
