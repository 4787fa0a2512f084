#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/core/Routine.h"
#include "game/core/KrumLog.h"
#include "game/stats/CustomStatException.h"
#include "game/stats/NumericStat.h"
#include "game/stats/StatDictionary.h"

namespace engine {
class PreferencesStore;
}

namespace Plugins::QorvStats {

// The typed stat store: loads every registered key from the preferences store (writing the default
// of keys it lacks), keeps the values in memory, and saves the changed ones on the frame after
// start-up, every 15 seconds of real time, on pause and quit, and when asked.
class PlayerStats {
public:
    static inline KestrumLog::KrumLog Log{"PlayerStats", KestrumLog::DebugLevels::Info};
    static constexpr int kSaveIntervalSeconds = 15;

    static void Initialize(StatDictionary& stats);
    static bool IsInitialized() { return _stats != nullptr; }
    static bool HasStat(const std::string& key) { return _stats && _stats->ContainsKey(key); }

    template <class T>
    static T Get(const std::string& key) {
        try {
            return Entry(key).Get<T>();
        } catch (...) {
            Log.Error(key + " does NOT exist in DefaultPlayerStats.");
            throw;
        }
    }
    template <class T>
    static void Set(const std::string& key, const T& value) {
        if constexpr (std::is_floating_point_v<T>) {
            if (!std::isfinite(value)) {
                RefuseNotFinite(key, static_cast<double>(value));
                return;
            }
        }
        try {
            Entry(key).Set<T>(value);
        } catch (...) {
            Log.Error(key + " does NOT exist in DefaultPlayerStats.");
            throw;
        }
    }
    template <class T>
    static T GetMin(const std::string& key) {
        return Bound<T>(key, true);
    }
    template <class T>
    static T GetMax(const std::string& key) {
        return Bound<T>(key, false);
    }

    // Writes every dirty stat, clears the flags and commits whenever the preferences store holds
    // uncommitted rows, so a commit that failed is retried by the next pass.
    static void SaveDirtyStats();
    // Writes every stat, dirty or not, over a wiped store and commits: the whole record at once.
    static bool SaveAllStats();
    static void OnAppQuit() { SaveDirtyStats(); }
    static void OnPauseStateChanged(bool paused) {
        if (paused) SaveDirtyStats();
    }

    static void PopulateFromStore(const std::string& key);
    static void SaveToStore(const std::string& key, Qorvath::Plugins::QorvStats::Models::StatKind kind);
    static engine::Routine SavePlayerStatsCoroutine(int waitSeconds);

    // Forgets the adopted dictionary (tests start from scratch).
    static void ResetForTests() { _stats = nullptr; }

private:
    static Qorvath::Plugins::QorvStats::Models::BaseStat& Entry(const std::string& key);
    static void RefuseNotFinite(const std::string& key, double value);
    template <class V>
    static V LoadNumber(const std::string& key, V defaultValue);
    static engine::PreferencesStore& Store();

    template <class T>
    static T Bound(const std::string& key, bool min) {
        using namespace Qorvath::Plugins::QorvStats::Models;
        if constexpr (std::is_same_v<T, int>) {
            auto& s = dynamic_cast<IntStat&>(Entry(key));
            return min ? s.Min : s.Max;
        } else if constexpr (std::is_same_v<T, float>) {
            auto& s = dynamic_cast<FloatStat&>(Entry(key));
            return min ? s.Min : s.Max;
        } else if constexpr (std::is_same_v<T, std::int64_t>) {
            auto& s = dynamic_cast<LongStat&>(Entry(key));
            return min ? s.Min : s.Max;
        } else {
            throw CustomStatException(typeid(T).name());
        }
    }

    static inline StatDictionary* _stats = nullptr;
};

}  // namespace Plugins::QorvStats
