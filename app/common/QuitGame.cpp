/*
 * Shuts the world down unless that has already happened, then saves the stats, logging a standard
 * exception from that save instead of passing it on.
 */
#include "app/common/QuitGame.h"

#include <exception>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/stats/PlayerStats.h"

namespace app {

void QuitGame(engine::World& world) {
    if (!world.IsShutDown()) world.Shutdown();
    try {
        Plugins::QorvStats::PlayerStats::SaveDirtyStats();
    } catch (const std::exception& e) {
        engine::Log::Error(fmt::format("The last save at quit failed: {}", e.what()));
    }
}

}  // namespace app
