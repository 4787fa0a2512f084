/*
 * Holds one true-or-false value without bounds; setting the value it already has answers false and
 * stays quiet, while a real change marks the stat dirty and raises Changed.
 */
#pragma once

#include "game/stats/BaseStat.h"

namespace Qorvath::Plugins::QorvStats::Models {

class BoolStat : public ValueStat<bool> {
public:
    bool Current;
    explicit BoolStat(bool current) : Current(current) {}
    bool GetValue() const override { return Current; }
    bool SetValue(const bool& value) override {
        if (value == Current) return false;
        Current = value;
        return MarkChanged();
    }
    StatKind Kind() const override { return StatKind::Bool; }
    std::string ValueText() const override { return Current ? "True" : "False"; }
};

}  // namespace Qorvath::Plugins::QorvStats::Models
