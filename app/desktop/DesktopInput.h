#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "engine/core/Event.h"

union SDL_Event;

namespace engine {
class World;
}

namespace app {

// Turns SDL events into the world's input: mouse and touch become pointer events in screen
// pixels (origin bottom left), Escape is the back button, focus and minimising pause the app,
// closing the window (or SIGINT/SIGTERM) asks to quit.
class DesktopInput {
public:
    // The back button (Escape), raised before the navigation's back-button rule runs.
    static inline engine::Event<> BackPressed;

    explicit DesktopInput(engine::World& world) : _world(&world) {}

    // Size of the window in the units of its mouse events; pointer positions scale from it to the
    // world's screen size.
    void SetWindowSize(int width, int height);
    void Handle(const SDL_Event& event);
    // Reads every pending SDL event.
    void PumpEvents();

    bool QuitRequested() const { return _quit || SignalReceived(); }
    bool Paused() const { return _paused; }
    // F1: called to show or hide the debug console.
    void SetConsoleToggle(std::function<void()> toggle) { _consoleToggle = std::move(toggle); }
    // Lets an overlay (the console) take events before the game does: return true to consume.
    void SetEventFilter(std::function<bool(const SDL_Event&)> filter) { _filter = std::move(filter); }

    // SIGINT and SIGTERM set a flag the frame loop reads, so the quit path runs normally.
    static void InstallSignalHandlers();
    static bool SignalReceived();
    static void ResetSignal();

private:
    engine::Vec2 ToScreen(float windowX, float windowY) const;
    int FingerSlot(std::int64_t finger, bool allocate);
    void SetPaused(bool paused);

    static constexpr int kMousePointer = 0;
    static constexpr int kMaxFingers = 10;

    engine::World* _world;
    int _windowWidth = 0;
    int _windowHeight = 0;
    bool _mouseDown = false;
    bool _quit = false;
    bool _paused = false;
    std::array<std::int64_t, kMaxFingers> _fingers{};
    std::array<bool, kMaxFingers> _fingerUsed{};
    std::function<void()> _consoleToggle;
    std::function<bool(const SDL_Event&)> _filter;
};

}  // namespace app
