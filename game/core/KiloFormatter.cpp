/*
 * Shortens integers for display: up to 9999 the digits are written out with dots between groups,
 * above that the value is cut to a K, M, B or T figure. The sign is split off first and put back
 * last, so all the arithmetic is unsigned.
 */
#include "game/core/KiloFormatter.h"

#include <fmt/format.h>

namespace {

// Works on the magnitude in an unsigned type, so the smallest signed values have a counterpart.
std::string Grouped(std::uint64_t magnitude) {
    std::string digits = std::to_string(magnitude);
    std::string out;
    const int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        out += digits[static_cast<std::size_t>(i)];
        // Digits still to come: in 1234 three are left after the 1, which gives "1.234".
        const int left = n - 1 - i;
        if (left > 0 && left % 3 == 0) out += '.';
    }
    return out;
}

// Value cut (never rounded) to one decimal, decimal shown only when not zero.
std::string Scaled(std::uint64_t magnitude, std::uint64_t divisor, const char* suffix) {
    const std::uint64_t whole = magnitude / divisor;
    // For 12,390 and divisor 1,000 the remainder 390 / 100 gives 3, so the result is "12.3K";
    // 12,090 gives "12K".
    const std::uint64_t tenth = (magnitude % divisor) / (divisor / 10);
    if (tenth == 0) return fmt::format("{}{}", whole, suffix);
    return fmt::format("{}.{}{}", whole, tenth, suffix);
}

std::string Format(bool negative, std::uint64_t m, bool allowTrillions) {
    std::string body;
    if (m <= 9'999) body = Grouped(m);
    else if (m <= 999'999) body = Scaled(m, 1'000, "K");
    else if (m <= 999'999'999) body = Scaled(m, 1'000'000, "M");
    else if (!allowTrillions || m <= 999'999'999'999ULL) body = Scaled(m, 1'000'000'000, "B");
    else body = Scaled(m, 1'000'000'000'000ULL, "T");
    return negative ? "-" + body : body;
}

std::uint64_t Magnitude(std::int64_t n) {
    // Adding 1 before negating avoids signed overflow at the minimum, whose magnitude does not fit
    // the signed type.
    return n < 0 ? static_cast<std::uint64_t>(-(n + 1)) + 1 : static_cast<std::uint64_t>(n);
}

}  // namespace

// The 32-bit range ends near 2.1B, so the trillion step is never needed.
std::string KiloFormatter::KiloFormat(std::int32_t n) { return Format(n < 0, Magnitude(n), false); }

std::string KiloFormatter::KiloFormat(std::int64_t n) { return Format(n < 0, Magnitude(n), true); }
