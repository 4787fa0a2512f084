/*
 * Keeps a date as a plain tick count between Min and Max, wrapped in DateTime for the typed Get
 * and Set. A set value is clamped first and compared after, so a value beyond a bound the stat
 * already sits at counts as no change.
 */
#pragma once

#include <cstdint>
#include <string>

#include <fmt/format.h>

#include "game/stats/BaseStat.h"

namespace Qorvath::Plugins::QorvStats::Models {

// A date as 100-nanosecond ticks since 0001-01-01.
struct DateTime {
    std::int64_t Ticks = 0;
    static constexpr std::int64_t MinTicks = 0;
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;
    friend bool operator==(DateTime a, DateTime b) { return a.Ticks == b.Ticks; }
};

class DateStat : public ValueStat<DateTime> {
public:
    std::int64_t Min = DateTime::MinTicks;
    std::int64_t Max = DateTime::MaxTicks;
    std::int64_t Current = DateTime::MinTicks;

    DateStat() = default;
    // Taken unclamped and with the dirty flag clear, so loading a saved date raises nothing.
    explicit DateStat(std::int64_t ticks) : Current(ticks) {}

    DateTime GetValue() const override { return {Current}; }
    bool SetValue(const DateTime& value) override {
        std::int64_t t = value.Ticks;
        if (t < Min) t = Min;
        if (t > Max) t = Max;
        if (t == Current) return false;
        Current = t;
        return MarkChanged();
    }
    StatKind Kind() const override { return StatKind::Date; }
    std::string ValueText() const override { return fmt::format("{}", Current); }
};

}  // namespace Qorvath::Plugins::QorvStats::Models
