#pragma once

#include <functional>

#include "engine/core/World.h"

namespace app {

// Draws in the frame's present phase (after the late frame, before end-of-frame routines and
// destruction), as the engine's frame order has it.
class PresentHook final : public engine::WorldSystem {
public:
    explicit PresentHook(engine::World& world) : WorldSystem(world) {}
    void OnPhase(engine::FramePhase phase) override {
        if (phase == engine::FramePhase::Present && _present) _present();
    }
    std::uint32_t Phases() const override { return engine::PhaseBit(engine::FramePhase::Present); }
    void Set(std::function<void()> present) { _present = std::move(present); }

private:
    std::function<void()> _present;
};

}  // namespace app
