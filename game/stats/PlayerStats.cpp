#include "game/stats/PlayerStats.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/prefs/PreferencesStore.h"
#include "game/core/CoroutineController.h"
#include "game/stats/BoolStat.h"
#include "game/stats/DateStat.h"
#include "game/stats/StringStat.h"

namespace Plugins::QorvStats {

using namespace Qorvath::Plugins::QorvStats::Models;

engine::PreferencesStore& PlayerStats::Store() { return engine::PreferencesStore::Instance(); }

BaseStat& PlayerStats::Entry(const std::string& key) {
    if (!_stats) throw StatStoreNotInitializedError();
    const auto& stat = _stats->At(key);  // a missing key is the dictionary's own error
    if (!stat) throw std::out_of_range("The stat of key " + key + " is missing");
    return *stat;
}

void PlayerStats::Initialize(StatDictionary& stats) {
    _stats = &stats;
    for (std::size_t i = 0; i < _stats->Count(); ++i) {
        const std::string key = _stats->PairAt(i).first;
        if (Store().HasKey(key)) PopulateFromStore(key);
        else SaveToStore(key, _stats->PairAt(i).second->Kind());
    }
    // First-start defaults are committed at once, so a killed first run still finds them.
    Store().Save();
    KestrumCoroutine::CoroutineController::StartCoroutine(SavePlayerStatsCoroutine(kSaveIntervalSeconds));
}

void PlayerStats::PopulateFromStore(const std::string& key) {
    auto& slot = _stats->At(key);
    BaseStat& stat = *slot;
    Log.Debug("Populating " + key, "PopulateFromStore");
    auto loaded = [&](const std::string& value) {
        Log.Debug(fmt::format("Value {0} with Key {1} Loaded", value, key), "PopulateFromStore");
    };
    switch (stat.Kind()) {
        case StatKind::Int: {
            auto& old = dynamic_cast<IntStat&>(stat);
            const int v = Store().GetInt(key, 0);
            slot = std::make_shared<IntStat>(old.Min, old.Max, v);
            loaded(std::to_string(v));
            break;
        }
        case StatKind::Float: {
            auto& old = dynamic_cast<FloatStat&>(stat);
            float v = Store().GetFloat(key, 0.0f);
            if (!std::isfinite(v)) {
                // A damaged number would poison every sum it enters; the default stands in.
                engine::Log::Warning(fmt::format("Saved value of {} is not a finite number; using its default {}", key,
                                                 old.Current));
                v = old.Current;
            }
            slot = std::make_shared<FloatStat>(old.Min, old.Max, v);
            loaded(fmt::format("{}", v));
            break;
        }
        case StatKind::String: {
            const std::string v = Store().GetString(key, "");
            slot = std::make_shared<StringStat>(v);
            loaded(v);
            break;
        }
        case StatKind::Structured: {
            const std::string v = Store().GetString(key, "");
            dynamic_cast<StringStat&>(stat).Reconstruct(v);
            loaded(v);
            break;
        }
        case StatKind::Bool: {
            const bool v = Store().GetBool(key, false);
            slot = std::make_shared<BoolStat>(v);
            loaded(v ? "True" : "False");
            break;
        }
        case StatKind::Long: {
            auto& old = dynamic_cast<LongStat&>(stat);
            const std::int64_t v = Store().GetLong(key, 0);
            slot = std::make_shared<LongStat>(old.Min, old.Max, v);
            Log.Debug(fmt::format("Value {0} with key {1} Loaded", v, key), "PopulateFromStore");
            break;
        }
        case StatKind::Date: {
            const std::int64_t v = Store().GetLong(key, 0);
            slot = std::make_shared<DateStat>(v);
            if (v < DateTime::MinTicks || v > DateTime::MaxTicks)
                Log.Debug("Incoming value was saved as Binary", "PopulateFromStore");
            Log.Debug(fmt::format("Value {0} with key {1} Loaded", v, key), "PopulateFromStore");
            break;
        }
    }
}

void PlayerStats::SaveToStore(const std::string& key, StatKind kind) {
    BaseStat& stat = Entry(key);
    switch (kind) {
        case StatKind::Int: Store().SetInt(key, stat.Get<int>()); break;
        case StatKind::Float: Store().SetFloat(key, stat.Get<float>()); break;
        case StatKind::String: Store().SetString(key, stat.Get<std::string>()); break;
        case StatKind::Bool: Store().SetBool(key, stat.Get<bool>()); break;
        case StatKind::Long: Store().SetLong(key, stat.Get<std::int64_t>()); break;
        case StatKind::Structured: Store().SetString(key, dynamic_cast<StringStat&>(stat).Current); break;
        case StatKind::Date: Store().SetLong(key, dynamic_cast<DateStat&>(stat).Current); break;
    }
    Log.Debug(fmt::format("Value {0} with Key {1} Saved", stat.ValueText(), key), "SaveToStore");
}

void PlayerStats::SaveDirtyStats() {
    if (!_stats) return;
    bool wrote = false;
    for (std::size_t i = 0; i < _stats->Count(); ++i) {
        auto& [key, stat] = _stats->PairAt(i);
        if (!stat || !stat->IsDirty()) continue;
        SaveToStore(key, stat->Kind());
        stat->ClearDirty();
        wrote = true;
        Log.Debug(fmt::format(" {0} stat saved as {1}", key, static_cast<int>(stat->Kind())), "SaveTimerCoroutine");
    }
    if (wrote) Store().Save();
}

engine::Routine PlayerStats::SavePlayerStatsCoroutine(int waitSeconds) {
    while (true) {
        try {
            SaveDirtyStats();
        } catch (const std::exception& e) {
            // A failed pass is retried on the next one; the loop itself must not die.
            engine::Log::Error(fmt::format("Saving the player's stats failed: {}", e.what()));
        }
        co_yield engine::WaitRealSeconds(waitSeconds);
    }
}

}  // namespace Plugins::QorvStats
