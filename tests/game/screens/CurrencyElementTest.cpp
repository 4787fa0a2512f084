/*
 * Checks the on-screen coin counter: its one-second count to a new amount, its icon shake when
 * funds are short, and its silence once destroyed. Amounts change through PlayerData, and the
 * tests read the label and icon between frames.
 */
#include "ScreenFixture.h"

#include <set>

#include "engine/ui/Label.h"
#include "game/core/KiloFormatter.h"

namespace screens_test {

namespace {
std::string Compact(std::int64_t n) { return KiloFormatter::KiloFormat(n); }
}  // namespace

class CurrencyTest : public ScreenTest {
protected:
    CurrencyElement& Counter() { return *First<CurrencyElement>(); }
    engine::Label& Text() { return *Counter().GetObject().GetComponent<engine::Label>(); }
    engine::Transform& Icon() { return *Counter().GetTransform().Find("CoinIcon"); }
};

TEST_F(CurrencyTest, CountsToTheNewAmountInOneSecondInCompactSteps) {
    Boot();
    PlayerData::Instance().SetCurrencyAmount(980);
    Seconds(1.1);
    ASSERT_EQ(Text().Text(), Compact(980));
    ASSERT_EQ(Counter().CurrentCoin(), 980);

    // Many amounts share one compact text, so the set holds each text that a count from 980 to
    // 1500 may show.
    std::set<std::string> allowed;
    for (std::int64_t n = 980; n <= 1500; ++n) allowed.insert(Compact(n));
    // The fraction is dropped: the counter settles on 1500.
    PlayerData::Instance().SetCurrencyAmount(1500.7f);
    std::set<std::string> shown;
    for (int f = 0; f < 59; ++f) {
        Step();
        shown.insert(Text().Text());
        EXPECT_TRUE(allowed.count(Text().Text())) << Text().Text();
    }
    EXPECT_GT(shown.size(), 5u) << "counted, not jumped";
    Seconds(0.1);
    EXPECT_EQ(Text().Text(), Compact(1500));
    EXPECT_EQ(Counter().CurrentCoin(), 1500);
}

TEST_F(CurrencyTest, TwoQuickChangesCountFromTheSameStartAndEndOnTheLater) {
    Boot();
    const auto start = Counter().CurrentCoin();
    PlayerData::Instance().EarnCurrency(100);
    Seconds(0.5);
    PlayerData::Instance().EarnCurrency(200);
    Seconds(0.6);  // the first count is over, the second half way
    // At 1.1 s the first count has ended, while the second, begun at 0.5 s, runs until 1.5 s. The
    // end of the first stores the amount as it is now, start + 300, not its own target of start +
    // 100.
    EXPECT_EQ(Counter().CurrentCoin(), start + 300) << "settled on the amount of the moment";
    Seconds(0.5);
    EXPECT_EQ(Text().Text(), Compact(start + 300));
}

TEST_F(CurrencyTest, ShakeTurnsThreeTimesAndAShakeDuringAShakeRestarts) {
    Boot();
    GameController::StateInsufficientFunds();
    Step(3);
    EXPECT_GT(std::abs(Icon().LocalEulerAngles().z), 0.1f);
    GameController::StateInsufficientFunds();
    EXPECT_NEAR(Icon().LocalEulerAngles().z, 5, 0.01) << "restarted from +5";
    // Three loops last 0.3 s from the restart: 0.25 s falls inside them, 0.35 s after them.
    Seconds(0.25);
    EXPECT_GT(std::abs(Icon().LocalEulerAngles().z), 0.1f) << "still shaking: three loops of 0.1 s";
    Seconds(0.1);
    EXPECT_NEAR(Icon().LocalEulerAngles().z, 0, 0.01) << "back at rest";
}

TEST_F(CurrencyTest, ACounterDestroyedStopsListening) {
    Boot();
    engine::Object& counter = Counter().GetObject();
    counter.Destroy();
    Step();
    PlayerData::Instance().EarnCurrency(10);
    GameController::StateInsufficientFunds();
    // 70 frames outlast both the one-second count and the shake.
    Step(70);  // nothing reaches the dead counter (the sanitizers would say)
    std::shared_ptr<Qorvath::Plugins::QorvStats::Models::BaseStat> coins;
    ASSERT_TRUE(PlayerData::Stats.TryGetValue(StatKeys::CurrencyAmount, coins));
    EXPECT_EQ(coins->Changed.Count(), 1u) << "only the fixture's own listener is left";
}

}  // namespace screens_test
