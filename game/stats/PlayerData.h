#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "game/stats/PlayerStats.h"
#include "game/stats/StatDictionary.h"
#include "game/stats/StatKeys.h"
#include "game/tutorial/TutorialSaveData.h"

namespace Game::Scripts::Models {

// The game's one saved player record: typed properties over the stat store's keys, the coin and
// gem operations and the cached tutorial progress.
class PlayerData {
public:
    // The key as the stat store takes it, made once: most keys are longer than a short string
    // holds, and a stat read or written in play should not touch the heap.
    static const std::string& KeyString(const char* key);
    // Every saved key with its default stat, in registration order.
    static Plugins::QorvStats::StatDictionary Stats;
    static Plugins::QorvStats::StatDictionary TmpStats;

    // Raised when the cached tutorial record is dropped: holders of it read it afresh.
    static inline engine::Event<> TutorialSaveDataDropped;

    static PlayerData& Instance();
    // Every stat back to its default in memory (raising Changed where a value changes) and the
    // cached tutorial record dropped. Saving is the caller's.
    static void ResetToDefaults();
    // Rebuilds the default stats and forgets the cached tutorial record (tests start afresh).
    static void ResetForTests();

    float CurrencyAmount() const { return Get<float>(StatKeys::CurrencyAmount); }
    void SetCurrencyAmount(float v) { Set(StatKeys::CurrencyAmount, v); }
    int GemAmount() const { return Get<int>(StatKeys::GemAmount); }
    void SetGemAmount(int v) { Set(StatKeys::GemAmount, v); }
    bool StarterGemProvided() const { return Get<bool>(StatKeys::StarterGemProvided); }
    void SetStarterGemProvided(bool v) { Set(StatKeys::StarterGemProvided, v); }
    int PlayerLevel() const { return Get<int>(StatKeys::PlayerLevel); }
    void SetPlayerLevel(int v) { Set(StatKeys::PlayerLevel, v); }
    bool FirstLevelCompleted() const { return Get<bool>(StatKeys::FirstLevelCompleted); }
    void SetFirstLevelCompleted(bool v) { Set(StatKeys::FirstLevelCompleted, v); }
    bool IsStartCurrencyAdded() const { return Get<bool>(StatKeys::IsStartCurrencyAdded); }
    void SetIsStartCurrencyAdded(bool v) { Set(StatKeys::IsStartCurrencyAdded, v); }
    bool SoundEnabled() const { return Get<bool>(StatKeys::SoundEnabled); }
    void SetSoundEnabled(bool v) { Set(StatKeys::SoundEnabled, v); }
    int LeaderboardLeagueIndex() const { return Get<int>(StatKeys::LeaderboardLeagueTypeIndex); }
    void SetLeaderboardLeagueIndex(int v) { Set(StatKeys::LeaderboardLeagueTypeIndex, v); }
    int LeaderboardPosition() const { return Get<int>(StatKeys::LeaderboardPosition); }
    void SetLeaderboardPosition(int v) { Set(StatKeys::LeaderboardPosition, v); }
    int LeaderboardScore() const { return Get<int>(StatKeys::LeaderboardScore); }
    void SetLeaderboardScore(int v) { Set(StatKeys::LeaderboardScore, v); }
    int IncomeUpgradeLevel() const { return Get<int>(StatKeys::IncomeUpgradeLevel); }
    void SetIncomeUpgradeLevel(int v) { Set(StatKeys::IncomeUpgradeLevel, v); }
    int ExperienceUpgradeLevel() const { return Get<int>(StatKeys::ExperienceUpgradeLevel); }
    void SetExperienceUpgradeLevel(int v) { Set(StatKeys::ExperienceUpgradeLevel, v); }
    float HighScore() const { return Get<float>(StatKeys::HighScore); }
    void SetHighScore(float v) { Set(StatKeys::HighScore, v); }
    int PlayerTier() const { return Get<int>(StatKeys::PlayerTier); }
    void SetPlayerTier(int v) { Set(StatKeys::PlayerTier, v); }
    int VimbleUpgradeLevel() const { return Get<int>(StatKeys::VimbleUpgradeLevel); }
    void SetVimbleUpgradeLevel(int v) { Set(StatKeys::VimbleUpgradeLevel, v); }
    int AttackSpeedUpgradeLevel() const { return Get<int>(StatKeys::AttackSpeedUpgradeLevel); }
    void SetAttackSpeedUpgradeLevel(int v) { Set(StatKeys::AttackSpeedUpgradeLevel, v); }
    bool HasCapturedFinalMonster() const { return Get<bool>(StatKeys::HasCapturedFinalMonster); }
    void SetHasCapturedFinalMonster(bool v) { Set(StatKeys::HasCapturedFinalMonster, v); }
    int CapturedFinalMonsterLevel() const { return Get<int>(StatKeys::CapturedFinalMonsterLevel); }
    void SetCapturedFinalMonsterLevel(int v) { Set(StatKeys::CapturedFinalMonsterLevel, v); }
    // Unregistered keys: both fail like any unregistered key.
    int SelectedLanguageIndex() const { return Get<int>(StatKeys::SelectedLanguageIndex); }
    void SetSelectedLanguageIndex(int v) { Set(StatKeys::SelectedLanguageIndex, v); }
    bool DeviceLanguageTaken() const { return Get<bool>(StatKeys::DeviceLanguageTaken); }
    void SetDeviceLanguageTaken(bool v) { Set(StatKeys::DeviceLanguageTaken, v); }

    void EarnCurrency(float amount);
    void PayCurrency(float price);
    void EarnGem(int amount);
    void PayGem(int amount);

    // The cached tutorial progress; read from its stat once per run and changed in place.
    Tavrin::Tutorial::StepSystem::Data::TutorialSaveData& TutorialSaveData();
    void SaveTutorialSaveData();

private:
    PlayerData() = default;

    template <class T>
    static T Get(const char* key) {
        return Plugins::QorvStats::PlayerStats::Get<T>(KeyString(key));
    }
    template <class T>
    static void Set(const char* key, const T& v) {
        Plugins::QorvStats::PlayerStats::Set<T>(KeyString(key), v);
    }

    std::optional<Tavrin::Tutorial::StepSystem::Data::TutorialSaveData> _tutorialSaveData;
};

}  // namespace Game::Scripts::Models
