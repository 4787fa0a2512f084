#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Label.h"
#include "game/stats/BaseStat.h"

namespace Game::Scripts::Views::Elements {

// The screen's coin counter: counts to the saved coin amount whenever it changes and shakes on
// the insufficient-funds signal.
class CurrencyElement : public engine::Component {
public:
    static constexpr float kCountSeconds = 1.0f;
    static constexpr float kShakeDegrees = 5.0f;
    static constexpr float kShakeSeconds = 0.1f;
    static constexpr int kShakeLoops = 3;

    void OnFirstFrame() override;
    void OnDestroyed() override;

    void OnCoinChanged();
    void UpdateCoin();
    void SetCurrentCoin();
    void ShakeElement();

    std::int64_t CurrentCoin() const { return _currentCoin; }
    void SetCurrencyText(engine::Label* label) { _currencyText = label; }
    void SetCoinContainer(engine::Object* container) { _coinContainer = container; }

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("_currencyText", _currencyText);
        ar.Field("_coinContainer", _coinContainer);
    }

private:
    // The coin amount, or the last settled one when the stat store can't answer.
    double CoinAmount() const;
    void ShowCoins(double amount);

    engine::Ref<engine::Label> _currencyText;
    engine::Ref<engine::Object> _coinContainer;
    std::int64_t _currentCoin = 0;
    // The stat subscribed to: loading replaces stats, so the one to leave is remembered.
    std::weak_ptr<Qorvath::Plugins::QorvStats::Models::BaseStat> _coinStat;
};

}  // namespace Game::Scripts::Views::Elements
