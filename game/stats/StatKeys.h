/*
 * Gives code that reads or writes a saved stat one shared spelling for its key, so a mistyped name
 * fails to compile instead of missing at run time. Each constant's text equals its own name. The
 * struct holds no state, and its constants are implicitly inline, so many sources can include it.
 */
#pragma once

namespace Game::Scripts::Models {

// The saved record's keys. SelectedLanguageIndex and DeviceLanguageTaken are not registered.
struct StatKeys {
    // These are plain C strings: compare them by content, not with ==, which compares addresses.
    // Passing one to TempStats builds a std::string from it.
    static constexpr const char* CurrencyAmount = "CurrencyAmount";
    static constexpr const char* PlayerLevel = "PlayerLevel";
    static constexpr const char* Vibration = "Vibration";
    static constexpr const char* SoundEnabled = "SoundEnabled";
    static constexpr const char* FirstLevelCompleted = "FirstLevelCompleted";
    static constexpr const char* LeaderboardLeagueTypeIndex = "LeaderboardLeagueTypeIndex";
    static constexpr const char* LeaderboardPosition = "LeaderboardPosition";
    static constexpr const char* LeaderboardScore = "LeaderboardScore";
    static constexpr const char* TutorialSaveData = "TutorialSaveData";
    static constexpr const char* IsStartCurrencyAdded = "IsStartCurrencyAdded";
    static constexpr const char* GemAmount = "GemAmount";
    static constexpr const char* StarterGemProvided = "StarterGemProvided";
    // On a dictionary without this key, a typed read through TempStats throws; no default comes
    // back.
    static constexpr const char* SelectedLanguageIndex = "SelectedLanguageIndex";
    static constexpr const char* DeviceLanguageTaken = "DeviceLanguageTaken";
    static constexpr const char* IncomeUpgradeLevel = "IncomeUpgradeLevel";
    static constexpr const char* ExperienceUpgradeLevel = "ExperienceUpgradeLevel";
    static constexpr const char* AttackSpeedUpgradeLevel = "AttackSpeedUpgradeLevel";
    static constexpr const char* VimbleUpgradeLevel = "VimbleUpgradeLevel";
    static constexpr const char* HighScore = "HighScore";
    static constexpr const char* PlayerTier = "PlayerTier";
    static constexpr const char* HasCapturedFinalMonster = "HasCapturedFinalMonster";
    static constexpr const char* CapturedFinalMonsterLevel = "CapturedFinalMonsterLevel";
};

}  // namespace Game::Scripts::Models
