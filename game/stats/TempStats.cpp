#include "game/stats/TempStats.h"

namespace Plugins::QorvStats {

using Qorvath::Plugins::QorvStats::Models::BaseStat;

BaseStat& TempStats::Entry(const std::string& key) {
    if (!_stats) throw StatStoreNotInitializedError();
    const auto& stat = _stats->At(key);  // a missing key is the dictionary's own error
    if (!stat) throw std::out_of_range("The stat of key " + key + " is missing");
    return *stat;
}

}  // namespace Plugins::QorvStats
