/*
 * Builds the default stats and implements the operations that need more than a plain read or
 * write: resets, currency and gem sums, and the tutorial record. Values travel through
 * PlayerStats, so a write works only once PlayerStats::Initialize has adopted a dictionary. The
 * tutorial record lives twice, as JSON text in its stat and as a parsed object cached here; edits
 * to the object reach the stat only through SaveTutorialSaveData.
 */
#include "game/stats/PlayerData.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <limits>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "game/stats/BoolStat.h"
#include "game/stats/DateStat.h"
#include "game/stats/NumericStat.h"
#include "game/stats/StringStat.h"
#include "game/tutorial/TutorialSaveDataJson.h"

namespace Game::Scripts::Models {

using namespace Qorvath::Plugins::QorvStats::Models;
using Plugins::QorvStats::StatDictionary;

namespace {
constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr float kFloatMax = std::numeric_limits<float>::max();

// Runs during static initialisation for Stats and again for each reset, with new stat objects
// every time. For the numeric helpers f and i, min is both the lower bound and the starting value.
StatDictionary MakeDefaults() {
    StatDictionary stats;
    // Each key's string is made here, at start-up, rather than at its first read or write in play.
    auto f = [&](const char* key, float min) {
        PlayerData::KeyString(key);
        stats.Add(key, std::make_shared<FloatStat>(min, kFloatMax));
    };
    auto i = [&](const char* key, int min) {
        PlayerData::KeyString(key);
        stats.Add(key, std::make_shared<IntStat>(min, kIntMax));
    };
    auto b = [&](const char* key, bool v) {
        PlayerData::KeyString(key);
        stats.Add(key, std::make_shared<BoolStat>(v));
    };
    f(StatKeys::CurrencyAmount, 0);
    i(StatKeys::GemAmount, 0);
    b(StatKeys::StarterGemProvided, false);
    i(StatKeys::PlayerLevel, 1);
    b(StatKeys::FirstLevelCompleted, true);
    b(StatKeys::IsStartCurrencyAdded, false);
    b(StatKeys::Vibration, true);
    b(StatKeys::SoundEnabled, true);
    i(StatKeys::LeaderboardLeagueTypeIndex, -1);
    i(StatKeys::LeaderboardPosition, 1);
    i(StatKeys::LeaderboardScore, 0);
    PlayerData::KeyString(StatKeys::TutorialSaveData);
    stats.Add(StatKeys::TutorialSaveData, std::make_shared<StringStat>(""));
    i(StatKeys::IncomeUpgradeLevel, 1);
    i(StatKeys::ExperienceUpgradeLevel, 1);
    // Starts at 230 and cannot be set lower: a Set of 100 is clamped to 230 and counts as no
    // change.
    f(StatKeys::HighScore, 230);
    i(StatKeys::PlayerTier, 0);
    i(StatKeys::VimbleUpgradeLevel, 1);
    i(StatKeys::AttackSpeedUpgradeLevel, 1);
    b(StatKeys::HasCapturedFinalMonster, false);
    i(StatKeys::CapturedFinalMonsterLevel, 1);
    return stats;
}

// Gem sums are done in 64 bits and brought back into the int range before the stat clamps them.
int ClampToInt(std::int64_t v) {
    return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), kIntMax));
}
}  // namespace

StatDictionary PlayerData::Stats = MakeDefaults();
StatDictionary PlayerData::TmpStats;

PlayerData& PlayerData::Instance() {
    static PlayerData instance;
    return instance;
}

// The store must be initialised again afterwards, since it forgets its dictionary here. Listeners
// on the old stats are not carried over to the new ones.
void PlayerData::ResetForTests() {
    Plugins::QorvStats::PlayerStats::ResetForTests();
    Stats = MakeDefaults();
    Instance()._tutorialSaveData.reset();
}

void PlayerData::ResetToDefaults() {
    const StatDictionary defaults = MakeDefaults();
    for (std::size_t i = 0; i < defaults.Count(); ++i) {
        const auto& [key, fresh] = defaults.PairAt(i);
        // A key the live dictionary lacks is skipped, not added.
        if (!Stats.ContainsKey(key) || !Stats.At(key)) continue;
        BaseStat& stat = *Stats.At(key);
        // In place, so listeners of a stat's Changed keep hearing it.
        switch (fresh->Kind()) {
            case StatKind::Int: stat.Set<int>(fresh->Get<int>()); break;
            case StatKind::Float: stat.Set<float>(fresh->Get<float>()); break;
            case StatKind::Long: stat.Set<std::int64_t>(fresh->Get<std::int64_t>()); break;
            case StatKind::Bool: stat.Set<bool>(fresh->Get<bool>()); break;
            case StatKind::String: stat.Set<std::string>(fresh->Get<std::string>()); break;
            case StatKind::Date: stat.Set<DateTime>(fresh->Get<DateTime>()); break;
            case StatKind::Structured: dynamic_cast<StringStat&>(stat).Reconstruct(""); break;
        }
    }
    // Dropped before the event, so a listener that asks for the record again gets one built from
    // the reset stat. References handed out earlier by TutorialSaveData are dangling from here on.
    Instance()._tutorialSaveData.reset();
    TutorialSaveDataDropped.Raise();
}

// The sign is ignored: EarnCurrency(-5) adds 5. Paying 5 from a balance of 3 leaves 0, the stat's
// lower bound, with no refusal.
void PlayerData::EarnCurrency(float amount) { SetCurrencyAmount(CurrencyAmount() + std::fabs(amount)); }
void PlayerData::PayCurrency(float price) { SetCurrencyAmount(CurrencyAmount() - std::fabs(price)); }
// Unlike currency, the sign counts here: EarnGem(-5) takes 5 away.
void PlayerData::EarnGem(int amount) { SetGemAmount(ClampToInt(static_cast<std::int64_t>(GemAmount()) + amount)); }
void PlayerData::PayGem(int amount) { SetGemAmount(ClampToInt(static_cast<std::int64_t>(GemAmount()) - amount)); }

Tavrin::Tutorial::StepSystem::Data::TutorialSaveData& PlayerData::TutorialSaveData() {
    if (_tutorialSaveData) return *_tutorialSaveData;
    const std::string text = Get<std::string>(StatKeys::TutorialSaveData);
    // The parser fills the cached object in place, so it has to exist first; empty text leaves it
    // at its defaults.
    _tutorialSaveData.emplace();
    if (!text.empty()) {
        std::string error;
        if (!Tavrin::Tutorial::StepSystem::Data::TutorialSaveDataFromJson(text, *_tutorialSaveData, error)) {
            // Unreadable progress starts afresh; the next save writes the new record over it.
            engine::Log::Warning(fmt::format("TutorialSaveData could not be read ({}); starting a new record", error));
            // Built anew to discard whatever the parser had filled in before it failed.
            _tutorialSaveData.emplace();
        }
    }
    return *_tutorialSaveData;
}

void PlayerData::SaveTutorialSaveData() {
    // This only updates the stat; if the text differs, the stat turns dirty and a later
    // PlayerStats save writes it out.
    const std::string text = Tavrin::Tutorial::StepSystem::Data::TutorialSaveDataToJson(TutorialSaveData());
    Set(StatKeys::TutorialSaveData, text);
}

const std::string& PlayerData::KeyString(const char* key) {
    // A deque keeps the strings in place while a caller holds one. Bounded, in case keys are ever
    // made on the fly.
    static std::deque<std::string> made;
    constexpr std::size_t kMaxKeys = 256;
    // By text: the same key can sit at another address in another file (unmerged literals).
    for (const std::string& text : made)
        if (text == key) return text;
    if (made.size() < kMaxKeys) return made.emplace_back(key);
    // One string per thread serves all keys past the limit, so such a reference holds only until
    // the next call that ends up here.
    static thread_local std::string overflow;
    overflow = key;
    return overflow;
}

}  // namespace Game::Scripts::Models
