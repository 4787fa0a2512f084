#pragma once

#include <memory>
#include <string>

#include "game/core/InsertionOrderedMap.h"
#include "game/stats/BaseStat.h"

namespace Plugins::QorvStats {

// Key to stat, in registration order. Loading replaces entries; holders see the replacements.
using StatDictionary =
    KestrumUtils::InsertionOrderedMap<std::string, std::shared_ptr<Qorvath::Plugins::QorvStats::Models::BaseStat>>;

// Raised when the stat store is used before Initialize.
class StatStoreNotInitializedError : public std::logic_error {
public:
    StatStoreNotInitializedError() : std::logic_error("The stat store is used before PlayerStats::Initialize") {}
};

}  // namespace Plugins::QorvStats
