/*
 * Looks up a badge's health by its grade.
 */
#include "game/runner/badges/BadgeStatsSO.h"

#include <algorithm>

#include "engine/core/Log.h"

float BadgeStatsSO::GetMaxHealth(int grade) const {
    if (_maxHealthByBadgeGrade.empty()) {
        engine::Log::Warning("BadgeStatsSO: _maxHealthByBadgeGrade is empty; the badge gets no health");
        return 0;
    }
    // The empty list has to return first, since last would be -1 and std::clamp needs an upper
    // bound not below the lower.
    const int last = static_cast<int>(_maxHealthByBadgeGrade.size()) - 1;
    return _maxHealthByBadgeGrade[static_cast<std::size_t>(std::clamp(grade, 0, last))];
}
