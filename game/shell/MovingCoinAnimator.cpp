/*
 * Flies coins in numbered flights. Move stops the flight under way, takes a new number, collects
 * the live coins and gives each a pop-out tween whose completion starts the flight to the target.
 * Arrivals pass through Arrive to Land, which counts _pending down, and at zero EndFlight runs the
 * last action. OnFrame does the same counting for coins destroyed on the way. The flight number
 * travels with the callbacks, so those of an earlier flight are ignored.
 */
#include "game/shell/MovingCoinAnimator.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

void MovingCoinAnimator::OnFirstFrame() {
    for (auto& coin : _coins)
        if (engine::Object* c = coin.Get()) c->SetActive(false);
}

void MovingCoinAnimator::ResetCoins() {
    for (auto& coin : _coins) {
        engine::Object* c = coin.Get();
        if (!c) continue;
        c->GetTransform().SetLocalPosition({0, 0, 0});
        c->GetTransform().SetLocalScale({1, 1, 1});
    }
}

void MovingCoinAnimator::SetTargetPosition(const engine::Object& target) {
    if (engine::Object* t = _targetPosition.Get()) t->GetTransform().SetPosition(target.GetTransform().Position());
}

// Forgets the flight without running either action. The zero in _pending also makes OnFrame idle.
void MovingCoinAnimator::KillCoinTweens() {
    for (auto& coin : _flying)
        if (engine::Object* c = coin.Get()) engine::Tweens::Kill(c->GetTransform());
    _flying.clear();
    _landed.clear();
    _pending = 0;
}

void MovingCoinAnimator::OnFrame() {
    if (_pending == 0) return;
    // A destroyed coin's tweens die with it, so it would never report its arrival.
    const unsigned flight = _flight;
    // Land refuses a coin already counted, so one destroyed after its arrival is neither counted
    // twice nor warned about. With three coins, one landed and one destroyed, _pending goes from 2
    // to 1 and the flight goes on.
    for (std::size_t i = 0; i < _flying.size(); ++i) {
        if (_flying[i] || !Land(i)) continue;
        engine::Log::Warning(fmt::format("{}: coin {} of the flight was destroyed before it arrived", ToString(), i));
    }
    if (_pending == 0) EndFlight(flight);
}

void MovingCoinAnimator::Move(std::function<void()> onFirstCoin, std::function<void()> onLastCoin) {
    // Must come before _flying is refilled, since that list names the coins whose tweens are to be
    // stopped.
    KillCoinTweens();
    ++_flight;
    ResetCoins();
    if (engine::RectTransform* start = _initialTransform.Get())
        GetTransform().SetPosition(start->GetTransform().Position());
    _firstCoinCollected = std::move(onFirstCoin);
    _lastCoinCollected = std::move(onLastCoin);

    for (auto& coin : _coins)
        if (coin) _flying.push_back(coin);
    _landed.assign(_flying.size(), false);
    _pending = _flying.size();
    _firstCoinRaised = false;
    if (_flying.empty()) {
        engine::Log::Warning(fmt::format("{}: no coin to fly (_coins); the flight ends at once", ToString()));
        // Moved into locals because the first action may call Move, which overwrites both members.
        auto first = std::move(_firstCoinCollected);
        auto last = std::move(_lastCoinCollected);
        if (first) first();
        if (last) last();
        return;
    }
    if (!_targetPosition)
        engine::Log::Warning(fmt::format("{}: no target (_targetPosition); the coins fly to the origin", ToString()));

    engine::Random& random = GetWorld().GetRandom();
    engine::Ref<MovingCoinAnimator> self(this);
    const std::size_t count = _flying.size();
    const unsigned flight = _flight;
    for (std::size_t i = 0; i < count; ++i) {
        engine::Object* coin = _flying[i].Get();
        const int a = random.Range(-kSpread, kSpread);
        const int b = random.Range(-kSpread, kSpread);
        coin->SetActive(true);
        engine::Ref<engine::Object> coinRef(coin);
        // The first coin waits 0.05 s, pops out for 0.5 s, pauses 0.2 s and flies for 1 s,
        // arriving after 1.75 s. The tenth waits 0.5 s and arrives after 2.2 s.
        engine::Tweens::LocalMoveTo(coin->GetTransform(), {static_cast<float>(a), static_cast<float>(b), 0},
                                    kPopSeconds)
            .SetDelay(kStaggerSeconds * static_cast<float>(i + 1))
            .OnComplete([self, coinRef, i, flight] {
                MovingCoinAnimator* me = self.Get();
                engine::Object* c = coinRef.Get();
                if (!me || !c || me->_flight != flight) return;
                me->duration = kFlightSeconds;
                // The target is read when this coin's pop-out ends, so a target that moves before
                // then is followed, but a later move is not. Without a target, the offset alone is
                // the destination.
                engine::Vec3 target = me->_targetPositionOffset;
                if (engine::Object* t = me->_targetPosition.Get()) target += t->GetTransform().Position();
                engine::Tweens::MoveTo(c->GetTransform(), target, kFlightSeconds)
                    .SetEase(engine::Ease::InSine)
                    .SetDelay(kFlightDelaySeconds)
                    .OnComplete([self, coinRef, i, flight] {
                        MovingCoinAnimator* m = self.Get();
                        engine::Object* arrived = coinRef.Get();
                        if (m && arrived) m->Arrive(*arrived, i, flight);
                    });
            });
    }
}

void MovingCoinAnimator::Arrive(engine::Object& coin, std::size_t index, unsigned flight) {
    if (flight != _flight || !Land(index)) return;
    coin.SetActive(false);
    engine::Tweens::Kill(coin.GetTransform());
    // False means that the first action started another flight; _pending then counts that flight's
    // coins and must not be used to end this one.
    if (!RaiseFirstCoin(flight)) return;
    if (_pending == 0) EndFlight(flight);
}

bool MovingCoinAnimator::Land(std::size_t index) {
    if (index >= _landed.size() || _landed[index]) return false;
    _landed[index] = true;
    --_pending;
    return true;
}

bool MovingCoinAnimator::RaiseFirstCoin(unsigned flight) {
    if (_firstCoinRaised) return true;
    // Set before the action runs: a Move inside it clears the flag for the new flight, and setting
    // it afterwards would silence that flight's first action.
    _firstCoinRaised = true;
    // A copy: the action may start the next flight, which replaces both actions.
    if (auto first = _firstCoinCollected) first();
    return flight == _flight;
}

void MovingCoinAnimator::EndFlight(unsigned flight) {
    if (!RaiseFirstCoin(flight)) return;
    // Cleared before the last action, which may start a new flight; clearing afterwards would wipe
    // the new flight's coins.
    _flying.clear();
    _landed.clear();
    if (auto last = _lastCoinCollected) last();
}
