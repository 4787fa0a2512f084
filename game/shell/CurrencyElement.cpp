/*
 * Keeps a coin label in step with the currency stat and shakes its container when funds are
 * insufficient. The label shows a count in flight, while _currentCoin holds the last settled whole
 * amount, from which the next count starts. A stat change starts a count and schedules the
 * settling for when that count ends. The subscriptions made on the first frame are removed on
 * destruction.
 */
#include "game/shell/CurrencyElement.h"

#include <exception>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "game/core/KiloFormatter.h"
#include "game/shell/CoinText.h"
#include "game/shell/GameController.h"
#include "game/stats/PlayerData.h"

namespace Game::Scripts::Views::Elements {

using Game::Scripts::Models::PlayerData;
using Game::Scripts::Models::StatKeys;

double CurrencyElement::CoinAmount() const {
    // A failed read falls back to the last settled amount, so the display stays put instead of the
    // exception reaching the caller.
    try {
        return PlayerData::Instance().CurrencyAmount();
    } catch (const std::exception& e) {
        engine::Log::Warning(fmt::format("{}: the coin amount can't be read ({})", ToString(), e.what()));
        return static_cast<double>(_currentCoin);
    }
}

void CurrencyElement::ShowCoins(double amount) {
    if (engine::Label* text = _currencyText.Get()) text->SetText(CoinText::Compact(amount));
}

void CurrencyElement::OnFirstFrame() {
    _currentCoin = CoinText::Floor(CoinAmount());
    ShowCoins(static_cast<double>(_currentCoin));
    std::shared_ptr<Qorvath::Plugins::QorvStats::Models::BaseStat> stat;
    if (!PlayerData::Stats.TryGetValue(StatKeys::CurrencyAmount, stat) || !stat) {
        engine::Log::Warning(fmt::format("{}: no stat \"{}\" to follow", ToString(), StatKeys::CurrencyAmount));
    } else {
        stat->Changed.Add(&CurrencyElement::OnCoinChanged, this);
        // Held weakly: the label does not keep the stat alive, and OnDestroyed unsubscribes only
        // if it still exists.
        _coinStat = stat;
    }
    GameController::InsufficientFundOccured.Add(&CurrencyElement::ShakeElement, this);
}

void CurrencyElement::OnDestroyed() {
    if (auto stat = _coinStat.lock()) stat->Changed.Remove(&CurrencyElement::OnCoinChanged, this);
    _coinStat.reset();
    GameController::InsufficientFundOccured.Remove(&CurrencyElement::ShakeElement, this);
}

void CurrencyElement::OnCoinChanged() { UpdateCoin(); }

void CurrencyElement::UpdateCoin() {
    // Taken by value, so settling later can't move a running count's start. From 1200 settled, a
    // change to 1500 counts 1200 to 1500; another to 1800 before settling counts from 1200 again.
    const double start = static_cast<double>(_currentCoin);
    const double end = static_cast<double>(CoinText::Floor(CoinAmount()));
    engine::Ref<engine::Label> text(_currencyText);
    // Each change counts with a tween of its own from the settled amount; the later one ends last.
    engine::Tweens::To<double>(
        [start] { return start; },
        [text](double v) {
            if (engine::Label* l = text.Get()) l->SetText(KiloFormatter::KiloFormat(CoinText::Round(v)));
        },
        end, kCountSeconds)
        .SetTarget(this);
    // Settling reads the amount afresh, so after overlapping changes it stores the latest value,
    // not the end of its own count.
    Invoke("SetCurrentCoin", kCountSeconds, [this] { SetCurrentCoin(); });
}

void CurrencyElement::SetCurrentCoin() { _currentCoin = CoinText::Floor(CoinAmount()); }

void CurrencyElement::ShakeElement() {
    engine::Object* container = _coinContainer.Get();
    if (!container) return;
    engine::Transform& t = container->GetTransform();
    // The earlier shake goes first, since its completion handler also writes this rotation.
    engine::Tweens::Kill(t, true);
    t.SetLocalRotation(engine::Quat(1, 0, 0, 0));
    // Each loop swings from +kShakeDegrees to -kShakeDegrees, and Restart jumps back to the
    // positive side.
    t.SetLocalEulerAngles({0, 0, kShakeDegrees});
    engine::Ref<engine::Object> ref(container);
    engine::Tweens::LocalRotateTo(t, engine::Vec3(0, 0, -kShakeDegrees), kShakeSeconds,
                                  engine::RotateMode::FastBeyond360)
        .SetLoops(kShakeLoops, engine::LoopType::Restart)
        .OnComplete([ref] {
            // The last loop ends tilted at -kShakeDegrees, so the container has to be set upright
            // here.
            if (engine::Object* o = ref.Get()) o->GetTransform().SetLocalRotation(engine::Quat(1, 0, 0, 0));
        });
}

}  // namespace Game::Scripts::Views::Elements
