#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "game/stats/BaseStat.h"

namespace Qorvath::Plugins::QorvStats::Models {

// The shared shape of the bounded kinds: Min, Max and Current; a set value is clamped; an equal
// value is no change.
template <class V, StatKind K>
class NumericStat : public ValueStat<V> {
public:
    V Min;
    V Max;
    V Current;

    NumericStat(V min, V max) : Min(min), Max(max), Current(min) {}
    // Current is taken as given, not clamped (values saved by older builds load unchanged).
    NumericStat(V min, V max, V current) : Min(min), Max(max), Current(current) {}

    V GetValue() const override { return Current; }
    bool SetValue(const V& value) override {
        if constexpr (std::is_floating_point_v<V>) {
            // NaN passes every clamp and poisons every sum it enters; the old value stays.
            if (!std::isfinite(value)) {
                engine::Log::Warning(fmt::format("A stat refused the value {}; it keeps {}", value, Current));
                return false;
            }
        }
        V v = value;
        if (v < Min) v = Min;
        if (v > Max) v = Max;
        if (Same(v, Current)) return false;
        Current = v;
        return this->MarkChanged();
    }
    StatKind Kind() const override { return K; }
    std::string ValueText() const override { return fmt::format("{}", Current); }

private:
    static bool Same(V a, V b) {
        if constexpr (std::is_floating_point_v<V>) return std::fabs(a - b) < engine::math::Epsilon;
        else return a == b;
    }
};

using IntStat = NumericStat<int, StatKind::Int>;
using FloatStat = NumericStat<float, StatKind::Float>;
using LongStat = NumericStat<std::int64_t, StatKind::Long>;

}  // namespace Qorvath::Plugins::QorvStats::Models
