/*
 * Brackets a level between Started and Completed, turning input on after the first and off before
 * the second.
 */
#include "game/shell/LevelBehaviour.h"

#include "engine/core/World.h"
#include "game/shell/InputController.h"

void LevelBehaviour::Initialize(std::function<void()> onInitialized) {
    engine::World::Guard(this, "LevelBehaviour.Started", [] { Started.Raise(); });
    if (onInitialized) engine::World::Guard(this, "level initialized callback", onInitialized);
    if (InputController* input = InputController::instance()) input->Toggle(true);
}

void LevelBehaviour::LevelComplete(bool success, float /*delay*/) {
    if (_isCompleted) return;
    // Set before Completed is raised, so a listener that calls LevelComplete again returns at
    // once.
    _isCompleted = true;
    if (InputController* input = InputController::instance()) input->Toggle(false);
    engine::World::Guard(this, "LevelBehaviour.Completed", [success] { Completed.Raise(success); });
}
