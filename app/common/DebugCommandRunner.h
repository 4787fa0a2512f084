#pragma once

#include <string>
#include <vector>

#include "app/common/Options.h"
#include "engine/core/World.h"

namespace app {

// Runs the --debug options through the world's debug console: those without a frame right after
// the scene loads (RunAtStart), the others in the input phase of their frame, as a scripted
// pointer event of that frame would reach the game (in the order given when they share a frame).
// A failed option ends the run, and so does one whose frame never came: both are reported on
// stderr and make the run a failure.
class DebugCommandRunner final : public engine::WorldSystem {
public:
    explicit DebugCommandRunner(engine::World& world) : WorldSystem(world) {}

    void OnPhase(engine::FramePhase phase) override;
    std::uint32_t Phases() const override { return engine::PhaseBit(engine::FramePhase::Input); }

    void SetCommands(const std::vector<DebugCommand>& commands);
    // The options without a frame; false when one failed.
    bool RunAtStart();
    // After the run: reports the options whose frame never came. False when any option failed or
    // never ran.
    bool Finish();

private:
    bool Run(const DebugCommand& command);

    std::vector<DebugCommand> _atStart;
    std::vector<DebugCommand> _timed;  // by frame, stable
    std::size_t _next = 0;
    bool _failed = false;
};

}  // namespace app
