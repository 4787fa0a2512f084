#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/core/World.h"

namespace engine {

class AimConstraint;
class Animator;

// Steps every active animator in the animation phase (clip events fire here), then applies the
// aim constraints. Also holds the controller assets by name.
class AnimationSystem final : public WorldSystem {
public:
    using ControllerLoader = std::function<std::shared_ptr<const AnimatorController>(std::string_view name)>;

    explicit AnimationSystem(World& world) : WorldSystem(world) {}

    void OnPhase(FramePhase phase) override;
    std::uint32_t Phases() const override { return PhaseBit(FramePhase::Animation); }

    void Add(Animator* animator);
    void Remove(Animator* animator);
    void Add(AimConstraint* constraint);
    void Remove(AimConstraint* constraint);

    void RegisterController(std::shared_ptr<const AnimatorController> controller);
    void SetControllerLoader(ControllerLoader loader) { _loader = std::move(loader); }
    std::shared_ptr<const AnimatorController> FindController(std::string_view name);

private:
    // Removal during a step leaves a hole, swept after the step.
    std::vector<Animator*> _animators;
    std::vector<AimConstraint*> _constraints;
    bool _stepping = false;
    std::unordered_map<std::string, std::shared_ptr<const AnimatorController>> _controllers;
    ControllerLoader _loader;
};

}  // namespace engine
