/*
 * Moves stats between the in-memory dictionary and the preferences store. Initialize adopts the
 * caller's dictionary by pointer, loads or seeds each key and starts the periodic save, so the
 * dictionary must outlive its use here. After that, reads and writes touch memory only, and a
 * change sets the stat's dirty flag. Saving has two stages: SaveToStore puts rows into the
 * preferences store, and Store().Save() commits them.
 */
#include "game/stats/PlayerStats.h"

#include <cmath>
#include <limits>
#include <optional>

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

// The common way to a stat for reads, writes, bounds and saves. It throws before Initialize, on an
// unknown key and on an empty entry, so callers never get a null.
BaseStat& PlayerStats::Entry(const std::string& key) {
    if (!_stats) throw StatStoreNotInitializedError();
    const auto& stat = _stats->At(key);  // a missing key is the dictionary's own error
    if (!stat) throw std::out_of_range("The stat of key " + key + " is missing");
    return *stat;
}

// Set calls this before looking the key up, so a non-finite value for an unregistered key gives
// this warning and no exception.
void PlayerStats::RefuseNotFinite(const std::string& key, double value) {
    engine::Log::Warning(fmt::format("{} refused {}: not a finite number; it keeps its value", key, value));
}

// Any stored number loads into a numeric stat, converted to its type; a row that is not a
// number, or a number the type cannot hold, gives the stat's default with a warning.
template <class V>
V PlayerStats::LoadNumber(const std::string& key, V defaultValue) {
    // Returns the default as well as logging, so each failing branch can simply return its result.
    auto refuse = [&](const std::string& why) {
        engine::Log::Warning(fmt::format("Saved value of {} {}; using its default {}", key, why, defaultValue));
        return defaultValue;
    };
    const std::optional<engine::PreferenceType> type = Store().TypeOfKey(key);
    // No row is not an error, so the default is used without a warning.
    if (!type) return defaultValue;
    switch (*type) {
        // The type of the saved row picks the getter, not the type of the stat, so a stat that has
        // changed from int to long or float still loads its old row.
        case engine::PreferenceType::Int:
        case engine::PreferenceType::Long: {
            const std::int64_t v =
                *type == engine::PreferenceType::Int ? Store().GetInt(key) : Store().GetLong(key);
            if constexpr (std::is_floating_point_v<V>) {
                return static_cast<V>(v);
            } else {
                // For an int stat a saved 3000000000 is refused here instead of being cut to some
                // other number by the cast. For a 64-bit stat the test always passes.
                if (v < std::numeric_limits<V>::min() || v > std::numeric_limits<V>::max())
                    return refuse(fmt::format("({}) does not fit the stat", v));
                return static_cast<V>(v);
            }
        }
        case engine::PreferenceType::Float: {
            const float f = Store().GetFloat(key);
            // A damaged number would poison every sum it enters.
            if (!std::isfinite(f)) return refuse("is not a finite number");
            if constexpr (std::is_floating_point_v<V>) {
                return static_cast<V>(f);
            } else {
                // A saved 2.5 loads as 2 and 3.5 as 4. The upper limit below is the negated
                // minimum, compared with a strict less-than: for int64 that is exactly 2^63,
                // whereas the maximum, 2^63 - 1, would round up to 2^63 as a double and let 2^63
                // itself through to an undefined cast.
                const double r = std::nearbyint(static_cast<double>(f));  // to nearest, ties to even
                // Compared as doubles: the int64 bounds are not exact floats.
                if (!(r >= static_cast<double>(std::numeric_limits<V>::min()) &&
                      r < -static_cast<double>(std::numeric_limits<V>::min())))
                    return refuse(fmt::format("({}) does not fit the stat", f));
                return static_cast<V>(r);
            }
        }
        case engine::PreferenceType::String:
        case engine::PreferenceType::Bool: break;
    }
    return refuse(fmt::format("is a {}, not a number", engine::ToString(*type)));
}

// Call it once per run: each call starts another save loop. Every entry must already hold a stat,
// since its kind is read without a null check.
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

// Except for Structured, the entry gets a new stat object, so loading neither sets the dirty flag
// nor raises Changed. Listeners subscribed to the old object do not hear the new one; subscribe
// after Initialize.
void PlayerStats::PopulateFromStore(const std::string& key) {
    auto& slot = _stats->At(key);
    // This reference, and each old taken from it below, may dangle once slot is assigned. The
    // bounds are read while the new stat is being built, before the old one is released.
    BaseStat& stat = *slot;
    Log.Debug("Populating " + key, "PopulateFromStore");
    auto loaded = [&](const std::string& value) {
        Log.Debug(fmt::format("Value {0} with Key {1} Loaded", value, key), "PopulateFromStore");
    };
    switch (stat.Kind()) {
        case StatKind::Int: {
            auto& old = dynamic_cast<IntStat&>(stat);
            const int v = LoadNumber<int>(key, old.Current);
            // The bounds come from the registered stat and the value from the store, unclamped: a
            // saved 0 under a minimum of 1 stays 0 until the next Set.
            slot = std::make_shared<IntStat>(old.Min, old.Max, v);
            loaded(std::to_string(v));
            break;
        }
        case StatKind::Float: {
            auto& old = dynamic_cast<FloatStat&>(stat);
            const float v = LoadNumber<float>(key, old.Current);
            slot = std::make_shared<FloatStat>(old.Min, old.Max, v);
            loaded(fmt::format("{}", v));
            break;
        }
        case StatKind::String: {
            const std::string v = Store().GetString(key, dynamic_cast<StringStat&>(stat).Current);
            slot = std::make_shared<StringStat>(v);
            loaded(v);
            break;
        }
        case StatKind::Structured: {
            const std::string v = Store().GetString(key, "");
            // Refilled in place, so the object and its listeners stay.
            dynamic_cast<StringStat&>(stat).Reconstruct(v);
            loaded(v);
            break;
        }
        case StatKind::Bool: {
            const bool v = Store().GetBool(key, dynamic_cast<BoolStat&>(stat).Current);
            slot = std::make_shared<BoolStat>(v);
            loaded(v ? "True" : "False");
            break;
        }
        case StatKind::Long: {
            auto& old = dynamic_cast<LongStat&>(stat);
            const std::int64_t v = LoadNumber<std::int64_t>(key, old.Current);
            slot = std::make_shared<LongStat>(old.Min, old.Max, v);
            Log.Debug(fmt::format("Value {0} with key {1} Loaded", v, key), "PopulateFromStore");
            break;
        }
        case StatKind::Date: {
            // Dates are saved as their tick count, so they load through the same 64-bit path as a
            // long.
            const std::int64_t v = LoadNumber<std::int64_t>(key, dynamic_cast<DateStat&>(stat).Current);
            slot = std::make_shared<DateStat>(v);
            if (v < DateTime::MinTicks || v > DateTime::MaxTicks)
                Log.Debug("Incoming value was saved as Binary", "PopulateFromStore");
            Log.Debug(fmt::format("Value {0} with key {1} Loaded", v, key), "PopulateFromStore");
            break;
        }
    }
}

// The kind must match the stat: a wrong one makes Get or the cast throw. The dirty flag is left
// alone, so clearing it is up to the caller.
void PlayerStats::SaveToStore(const std::string& key, StatKind kind) {
    BaseStat& stat = Entry(key);
    switch (kind) {
        case StatKind::Int: Store().SetInt(key, stat.Get<int>()); break;
        case StatKind::Float: Store().SetFloat(key, stat.Get<float>()); break;
        case StatKind::String: Store().SetString(key, stat.Get<std::string>()); break;
        case StatKind::Bool: Store().SetBool(key, stat.Get<bool>()); break;
        case StatKind::Long: Store().SetLong(key, stat.Get<std::int64_t>()); break;
        case StatKind::Structured: Store().SetString(key, dynamic_cast<StringStat&>(stat).Current); break;
        // Current is the bare tick count; the typed Get would give a DateTime, which SetLong
        // cannot take.
        case StatKind::Date: Store().SetLong(key, dynamic_cast<DateStat&>(stat).Current); break;
    }
    // Saves come in the middle of a level: no line is built unless it shows.
    if (Log.ShowsDebug()) Log.Debug(fmt::format("Value {0} with Key {1} Saved", stat.ValueText(), key), "SaveToStore");
}

void PlayerStats::SaveDirtyStats() {
    // Pause and quit may come before Initialize; there is nothing to save then.
    if (!_stats) return;
    bool wrote = false;
    for (std::size_t i = 0; i < _stats->Count(); ++i) {
        auto& [key, stat] = _stats->PairAt(i);
        if (!stat || !stat->IsDirty()) continue;
        SaveToStore(key, stat->Kind());
        // Cleared only after the row is written, so a stat whose write throws stays dirty and is
        // tried again on the next pass.
        stat->ClearDirty();
        wrote = true;
        if (Log.ShowsDebug())
            Log.Debug(fmt::format(" {0} stat saved as {1}", key, static_cast<int>(stat->Kind())), "SaveTimerCoroutine");
    }
    // Also with nothing new: rows a failed commit left buffered are retried here.
    if (wrote || Store().HasUnsavedChanges()) Store().Save();
}

bool PlayerStats::SaveAllStats() {
    if (!_stats) return false;
    // Rows under keys the dictionary does not hold are wiped too and are not written back.
    Store().DeleteAll();
    for (std::size_t i = 0; i < _stats->Count(); ++i) {
        auto& [key, stat] = _stats->PairAt(i);
        if (!stat) continue;
        SaveToStore(key, stat->Kind());
        stat->ClearDirty();
    }
    // The flags are already clear here, so false means the commit failed, not that stats are still
    // dirty; false also comes back before Initialize.
    return Store().Save();
}

// The seconds are taken by value, so they live in the coroutine's frame across every suspension.
engine::Routine PlayerStats::SavePlayerStatsCoroutine(int waitSeconds) {
    while (true) {
        try {
            SaveDirtyStats();
        } catch (const std::exception& e) {
            // A failed pass is retried on the next one; the loop itself must not die.
            engine::Log::Error(fmt::format("Saving the player's stats failed: {}", e.what()));
        }
        // Outside the try block, so a failed pass waits as long as a good one instead of retrying
        // at once.
        co_yield engine::WaitRealSeconds(waitSeconds);
    }
}

}  // namespace Plugins::QorvStats
