#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

#include "game/core/KrumLog.h"
#include "game/stats/NumericStat.h"
#include "game/stats/StatDictionary.h"

namespace Plugins::QorvStats {

// The stat store's memory-only twin: the same typed reads and writes on a caller's dictionary,
// with nothing loaded or saved.
class TempStats {
public:
    // Named like the store's own logger: its lines read the same.
    static inline KestrumLog::KrumLog Log{"PlayerStats", KestrumLog::DebugLevels::Info};

    // Holds the dictionary by reference; nothing else happens.
    static void Initialize(StatDictionary& stats) { _stats = &stats; }
    static bool IsInitialized() { return _stats != nullptr; }

    // A failing read goes to the caller without a log line.
    template <class T>
    static T Get(const std::string& key) {
        return Entry(key).Get<T>();
    }
    template <class T>
    static void Set(const std::string& key, const T& value) {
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

    // Forgets the dictionary (tests start from scratch).
    static void ResetForTests() { _stats = nullptr; }

private:
    static Qorvath::Plugins::QorvStats::Models::BaseStat& Entry(const std::string& key);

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
            throw InvalidCastError();
        }
    }

    static inline StatDictionary* _stats = nullptr;
};

}  // namespace Plugins::QorvStats
