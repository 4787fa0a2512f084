/*
 * Fixes a run's result at construction, under the GameOverPanel content type, and offers getters
 * but no setters for it.
 */
#pragma once

#include <memory>

#include "game/navigation/PanelParams.h"
#include "game/shell/GameContentTypes.h"

namespace Tavrin::Scripts::Views::Panels {

// Opens the game-over screen with the run's outcome and the coins it earned.
class GameOverPanelParams : public KestrumNavigation::Models::PanelParams {
public:
    GameOverPanelParams(bool success, float earnedCoin)
        : PanelParams(Tavrin::Scripts::Models::GameContentTypes::GameOverPanel), _isSuccess(success), _earnedCoin(earnedCoin) {}

    bool IsSuccess() const { return _isSuccess; }
    float EarnedCoin() const { return _earnedCoin; }

    std::shared_ptr<KestrumNavigation::Models::ContentParams> Clone() const override {
        // Copies through the concrete type, so a caller holding just a ContentParams pointer still
        // gets the outcome and coins in the copy.
        return std::make_shared<GameOverPanelParams>(*this);
    }

private:
    bool _isSuccess;
    float _earnedCoin;
};

}  // namespace Tavrin::Scripts::Views::Panels
