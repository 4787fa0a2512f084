/*
 * Records each preset that is played, as a count per pattern, a total and a bounded history
 * stamped with the frame number, then raises an event for listeners.
 */
#include "engine/services/Haptics.h"

#include "engine/core/Log.h"

namespace engine {

std::string_view ToString(HapticPattern pattern) {
    switch (pattern) {
        case HapticPattern::Selection: return "Selection";
        case HapticPattern::Success: return "Success";
        case HapticPattern::Warning: return "Warning";
        case HapticPattern::Failure: return "Failure";
        case HapticPattern::LightImpact: return "LightImpact";
        case HapticPattern::MediumImpact: return "MediumImpact";
        case HapticPattern::HeavyImpact: return "HeavyImpact";
        case HapticPattern::RigidImpact: return "RigidImpact";
        case HapticPattern::SoftImpact: return "SoftImpact";
    }
    // Reached only by an integer cast to the enum that matches no enumerator.
    return "Unknown";
}

void Haptics::PlayPreset(HapticPattern pattern) {
    const int index = static_cast<int>(pattern);
    // The range check protects the array index below, and as it precedes the enabled check, a bad
    // pattern is warned about even when haptics are off.
    if (index < 0 || index >= kHapticPatternCount) {
        Log::Warning("Haptics: unknown pattern " + std::to_string(index));
        return;
    }
    if (!_enabled) return;
    ++_counts[static_cast<std::size_t>(index)];
    ++_total;
    _history.push_back({pattern, GetWorld().GetTime().FrameCount()});
    // Raised last, so a handler that reads the counts or history finds this play included.
    Played.Raise(pattern);
}

int Haptics::Count(HapticPattern pattern) const {
    const int index = static_cast<int>(pattern);
    return index >= 0 && index < kHapticPatternCount ? _counts[static_cast<std::size_t>(index)] : 0;
}

void Haptics::ClearRecorded() {
    _counts.fill(0);
    _total = 0;
    _history.clear();
}

}  // namespace engine
