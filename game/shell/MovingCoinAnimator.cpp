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

void MovingCoinAnimator::KillCoinTweens() {
    for (auto& coin : _flying)
        if (engine::Object* c = coin.Get()) engine::Tweens::Kill(c->GetTransform());
    _flying.clear();
}

void MovingCoinAnimator::Move(std::function<void()> onFirstCoin, std::function<void()> onLastCoin) {
    KillCoinTweens();
    ++_flight;
    ResetCoins();
    if (engine::RectTransform* start = _initialTransform.Get())
        GetTransform().SetPosition(start->GetTransform().Position());
    _firstCoinCollected = std::move(onFirstCoin);
    _lastCoinCollected = std::move(onLastCoin);

    for (auto& coin : _coins)
        if (coin) _flying.push_back(coin);
    if (_flying.empty()) {
        engine::Log::Warning(fmt::format("{}: no coin to fly (_coins); the flight ends at once", ToString()));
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
        engine::Tweens::LocalMoveTo(coin->GetTransform(), {static_cast<float>(a), static_cast<float>(b), 0},
                                    kPopSeconds)
            .SetDelay(kStaggerSeconds * static_cast<float>(i + 1))
            .OnComplete([self, coinRef, i, count, flight] {
                MovingCoinAnimator* me = self.Get();
                engine::Object* c = coinRef.Get();
                if (!me || !c || me->_flight != flight) return;
                me->duration = kFlightSeconds;
                engine::Vec3 target = me->_targetPositionOffset;
                if (engine::Object* t = me->_targetPosition.Get()) target += t->GetTransform().Position();
                engine::Tweens::MoveTo(c->GetTransform(), target, kFlightSeconds)
                    .SetEase(engine::Ease::InSine)
                    .SetDelay(kFlightDelaySeconds)
                    .OnComplete([self, coinRef, i, count, flight] {
                        MovingCoinAnimator* m = self.Get();
                        engine::Object* arrived = coinRef.Get();
                        if (m && arrived) m->Arrive(*arrived, i, count, flight);
                    });
            });
    }
}

void MovingCoinAnimator::Arrive(engine::Object& coin, std::size_t index, std::size_t count, unsigned flight) {
    if (flight != _flight) return;
    coin.SetActive(false);
    engine::Tweens::Kill(coin.GetTransform());
    // Copies: an action may start the next flight, which replaces both.
    if (index == 0)
        if (auto first = _firstCoinCollected) first();
    if (index + 1 == count && flight == _flight) {
        _flying.clear();
        if (auto last = _lastCoinCollected) last();
    }
}
