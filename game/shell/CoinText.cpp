#include "game/shell/CoinText.h"

#include <cmath>
#include <limits>

#include "game/core/KiloFormatter.h"

namespace {
std::int64_t Clamp(double whole) {
    if (std::isnan(whole)) return 0;
    // 2^63 is exact as a double; anything at or beyond it would overflow the cast.
    constexpr double kLimit = 9223372036854775808.0;
    if (whole >= kLimit) return std::numeric_limits<std::int64_t>::max();
    if (whole < -kLimit) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(whole);
}
}  // namespace

std::int64_t CoinText::Floor(double amount) { return Clamp(std::floor(amount)); }

std::int64_t CoinText::Round(double amount) { return Clamp(std::round(amount)); }

std::string CoinText::Compact(double amount) { return KiloFormatter::KiloFormat(Floor(amount)); }
