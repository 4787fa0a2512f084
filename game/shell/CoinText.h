#pragma once

#include <cstdint>
#include <string>

// Coin amounts are floats in the save; the screens show them as whole numbers in compact form.
class CoinText {
public:
    // The whole-number floor, clamped to the 64-bit range (NaN counts as 0), so that a damaged
    // amount never reaches an undefined conversion.
    static std::int64_t Floor(double amount);
    // The nearest whole number, clamped the same way (counters in flight).
    static std::int64_t Round(double amount);
    // KiloFormatter text of the floor.
    static std::string Compact(double amount);
};
