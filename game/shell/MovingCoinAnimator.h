#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

// Flies a set of coin pictures from a start point to the currency counter: each coin pops out
// to a random spot around the start, then flies to the target. The first arrival and the last
// one are reported; everything runs in game time.
class MovingCoinAnimator : public engine::Component {
public:
    static constexpr int kSpread = 150;               // pop-out offsets in [-150, 150)
    static constexpr float kPopSeconds = 0.5f;
    static constexpr float kStaggerSeconds = 0.05f;   // per coin, before its pop-out
    static constexpr float kFlightDelaySeconds = 0.2f;
    static constexpr float kFlightSeconds = 1.0f;

    // Set to 1 by every flight.
    float duration = 0;

    void OnFirstFrame() override;
    // Watches the coins of a flight under way: one destroyed in mid-flight is given up on.
    void OnFrame() override;

    // Starts a flight; the actions run when the first and the last coin arrive. A flight
    // under way is stopped first. Coins that no longer exist are left out; with none left,
    // both actions run at once (first, then last) so that the caller never waits forever.
    // A coin destroyed in mid-flight no longer counts: the last action runs once every other
    // coin has arrived, and the first one (if no coin arrived at all) just before it.
    void Move(std::function<void()> onFirstCoin, std::function<void()> onLastCoin);
    void ResetCoins();
    void SetTargetPosition(const engine::Object& target);
    void SetInitialTransform(engine::RectTransform* initial) { _initialTransform = initial; }
    bool HasTarget() const { return static_cast<bool>(_targetPosition); }
    bool IsFlying() const { return _pending > 0; }
    float GetDuration() const { return duration; }

    const std::vector<engine::Ref<engine::Object>>& Coins() const { return _coins; }
    void SetCoins(std::vector<engine::Ref<engine::Object>> coins) { _coins = std::move(coins); }
    void SetTarget(engine::Object* target) { _targetPosition = target; }
    void SetTargetPositionOffset(const engine::Vec3& offset) { _targetPositionOffset = offset; }

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("_coins", _coins);
        ar.Field("_targetPosition", _targetPosition);
        ar.Field("_initialTransform", _initialTransform);
        ar.Field("_targetPositionOffset", _targetPositionOffset);
    }

private:
    void Arrive(engine::Object& coin, std::size_t index, unsigned flight);
    // Counts a coin of the current flight as done (arrived or lost); false when it already was.
    bool Land(std::size_t index);
    // Every coin is done: the first action if it has not run, then the last one.
    void EndFlight(unsigned flight);
    // Runs the first-coin action once per flight; false when it started another flight.
    bool RaiseFirstCoin(unsigned flight);
    void KillCoinTweens();

    std::vector<engine::Ref<engine::Object>> _coins;
    engine::Ref<engine::Object> _targetPosition;
    engine::Ref<engine::RectTransform> _initialTransform;
    engine::Vec3 _targetPositionOffset{0, 0, 0};
    std::function<void()> _firstCoinCollected;
    std::function<void()> _lastCoinCollected;
    std::vector<engine::Ref<engine::Object>> _flying;  // the live coins of the current flight
    std::vector<bool> _landed;                         // per coin of the flight: arrived or lost
    std::size_t _pending = 0;                          // coins of the flight still under way
    bool _firstCoinRaised = false;
    unsigned _flight = 0;                              // tells a stale arrival from a current one
};
