#pragma once

#include "support/TempDataFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/ScopedPreferencesStore.h"
#include "engine/scene/Assets.h"
#include "engine/scene/DataFolder.h"
#include "engine/scene/SceneLoader.h"
#include "engine/types/EngineTypes.h"
#include "game/core/CoroutineController.h"
#include "game/progression/FeatureController.h"
#include "game/progression/ProgressionTypes.h"
#include "game/progression/UpgradeController.h"
#include "game/shell/LevelBehaviour.h"
#include "game/stats/PlayerData.h"
#include "game/stats/PlayerStats.h"

namespace progression_test {

using Game::Scripts::Models::PlayerData;

// A data folder of the test's own, so the shipped tier stats can change freely.
class TempData : public test_support::TempDataFolder {
public:
    TempData() : TempDataFolder("progression") {}
    void WriteTierStats(const std::string& name, float attackSpeed, float attackPower) const {
        WriteResource(name + ".json",
                      fmt::format(R"({{"type": "TierStatsSO", "fields": {{"_attackSpeedMultiplier": {0}, "_attackPower": {1}}}}})",
                                  attackSpeed, attackPower));
    }
};

inline UpgradableFeature Ladder(EFeature name, std::vector<std::pair<int, float>> stages, int level = 1) {
    UpgradableFeature f;
    f.featureName = name;
    for (auto [price, coef] : stages) f.featureStages.push_back({price, coef});
    f.SetUpgradeLevel(level);
    return f;
}

// A started stat store in memory and a world; every static event is cleared between tests.
class ProgressionTest : public ::testing::Test {
protected:
    void SetUp() override {
        Reset();
        engine::RegisterEngineTypes();
        RegisterProgressionTypes();
        Plugins::QorvStats::PlayerStats::Initialize(PlayerData::Stats);
    }
    void TearDown() override {
        world.Shutdown();
        Reset();
    }
    static void Reset() {
        engine::detail::EventBase::ClearAll();
        KestrumCoroutine::CoroutineController::Reset();
        PlayerData::ResetForTests();
    }
    static PlayerData& Data() { return PlayerData::Instance(); }

    // An upgrade controller with the given ladders; its first frame (which reads the saved
    // levels) runs on the next Step.
    UpgradeController& MakeUpgrades(std::vector<UpgradableFeature> ladders) {
        auto* upgrades = world.CreateObject("UpgradeController")->AddComponent<UpgradeController>();
        upgrades->upgradableFeaturesList = std::move(ladders);
        return *upgrades;
    }

    engine::ScopedPreferencesStore store;
    engine::World world;
};

}  // namespace progression_test
