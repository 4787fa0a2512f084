#pragma once

union SDL_Event;
struct SDL_Window;

namespace engine {
class World;
}

namespace app {

// The debug console as a Dear ImGui panel over the game: each category of the world's
// DebugConsole with its number properties (minus and plus by their step) and its actions.
class DebugConsolePanel {
public:
    DebugConsolePanel() = default;
    DebugConsolePanel(const DebugConsolePanel&) = delete;
    DebugConsolePanel& operator=(const DebugConsolePanel&) = delete;
    ~DebugConsolePanel() { Shutdown(); }

    bool Init(SDL_Window* window, void* glContext);
    void Shutdown();
    bool Visible() const { return _visible; }
    void Toggle() { _visible = !_visible; }
    // While shown, the panel takes the events it wants (true: the game doesn't see them).
    bool HandleEvent(const SDL_Event& event);
    // Builds and draws the panel into the bound framebuffer; nothing while hidden.
    void Draw(engine::World& world);

private:
    bool _ready = false;
    bool _visible = false;
    char _status[256] = {};
};

}  // namespace app
