#pragma once

#include <string>

#include "game/stats/BaseStat.h"

namespace Qorvath::Plugins::QorvStats::Models {

class StringStat : public ValueStat<std::string> {
public:
    std::string Current;
    explicit StringStat(std::string current) : Current(std::move(current)) {}
    std::string GetValue() const override { return Current; }
    bool SetValue(const std::string& value) override {
        if (value == Current) return false;
        Current = value;
        return MarkChanged();
    }
    StatKind Kind() const override { return StatKind::String; }
    std::string ValueText() const override { return Current; }
    // Structured kinds rebuild their object from a stored text; a plain string does nothing.
    virtual void Reconstruct(const std::string& /*text*/) {}
};

}  // namespace Qorvath::Plugins::QorvStats::Models
