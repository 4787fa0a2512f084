/*
 * Translates SDL events into pointer calls, pause broadcasts and a quit flag for one world.
 * PumpEvents empties the queue through Handle, which offers each event to the filter before acting
 * on it. The mouse flag and the finger slots remember which presses were passed on, so that a move
 * or release with no such press is dropped. Pausing clears both. Quitting is only recorded here:
 * the frame loop has to ask QuitRequested.
 */
#include "app/desktop/DesktopInput.h"

#include <SDL.h>

#include "app/common/QuitSignals.h"
#include "engine/core/World.h"
#include "engine/input/EventSystem.h"
#include "game/navigation/Nav.h"

namespace app {

void DesktopInput::InstallSignalHandlers() { QuitSignals::Install(); }

bool DesktopInput::SignalReceived() { return QuitSignals::Received(); }

void DesktopInput::ResetSignal() { QuitSignals::Reset(); }

// Sizes aren't checked here. ToScreen uses the world's screen size in place of any that isn't
// positive.
void DesktopInput::SetWindowSize(int width, int height) {
    _windowWidth = width;
    _windowHeight = height;
}

// Scales each axis and flips y. With a 540x960 window and a 1080x1920 screen, a click at (135,
// 240) becomes (135 * 2, (960 - 240) * 2) = (270, 1440). Until a window size is set, the scale is
// 1.
engine::Vec2 DesktopInput::ToScreen(float windowX, float windowY) const {
    const float w = _windowWidth > 0 ? static_cast<float>(_windowWidth) : static_cast<float>(_world->ScreenWidth());
    const float h = _windowHeight > 0 ? static_cast<float>(_windowHeight) : static_cast<float>(_world->ScreenHeight());
    // Window rows run downwards; screen space has its origin at the bottom left.
    return {windowX * static_cast<float>(_world->ScreenWidth()) / w,
            (h - windowY) * static_cast<float>(_world->ScreenHeight()) / h};
}

// Maps SDL's finger id to a small index that stays the same until the finger lifts. The used flag
// is tested along with the id, as freed slots keep their old id.
int DesktopInput::FingerSlot(std::int64_t finger, bool allocate) {
    for (int i = 0; i < kMaxFingers; ++i)
        if (_fingerUsed[static_cast<std::size_t>(i)] && _fingers[static_cast<std::size_t>(i)] == finger) return i;
    // A motion or release of an untracked finger must not claim a slot, as no press was sent for
    // it.
    if (!allocate) return -1;
    for (int i = 0; i < kMaxFingers; ++i)
        if (!_fingerUsed[static_cast<std::size_t>(i)]) {
            _fingerUsed[static_cast<std::size_t>(i)] = true;
            _fingers[static_cast<std::size_t>(i)] = finger;
            return i;
        }
    return -1;  // more fingers than we track: ignored
}

void DesktopInput::SetPaused(bool paused) {
    // Minimising can bring several events, such as focus lost and hidden. The world hears of each
    // change once.
    if (paused == _paused) return;
    _paused = paused;
    if (paused) {
        // A press held while the window went away would never see its release.
        if (auto* events = _world->FindSystem<engine::EventSystem>()) events->CancelAllPointers();
        // With these cleared, a late release after the pause finds no press and is ignored.
        // Resuming doesn't bring presses back.
        _mouseDown = false;
        _fingerUsed.fill(false);
    }
    _world->BroadcastPause(paused);
}

void DesktopInput::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e);
}

void DesktopInput::Handle(const SDL_Event& e) {
    // A consumed event stops here whatever its type, quit and window events included.
    if (_filter && _filter(e)) return;
    auto pointers = [this]() -> engine::EventSystem& { return _world->GetSystem<engine::EventSystem>(); };
    switch (e.type) {
        case SDL_QUIT: _quit = true; break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE: _quit = true; break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_HIDDEN: SetPaused(true); break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_SHOWN: SetPaused(false); break;
                case SDL_WINDOWEVENT_SIZE_CHANGED: SetWindowSize(e.window.data1, e.window.data2); break;
                default: break;
            }
            break;
        case SDL_KEYDOWN:
            // Holding Escape counts as one press, not a run of back steps.
            if (e.key.repeat) break;
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
                BackPressed.Raise();
                KestrumNavigation::Nav::HandleEscapeButton();  // the game's back-button rule
            } else if (e.key.keysym.sym == SDLK_F1 && _consoleToggle) _consoleToggle();
            break;
        // Touch arrives as finger events; SDL's mouse copies of them are skipped.
        case SDL_MOUSEBUTTONDOWN:
            // One mouse press at a time: a second button-down before the release is dropped.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || _mouseDown) break;
            _mouseDown = true;
            pointers().PointerDown(kMousePointer, ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        case SDL_MOUSEMOTION:
            // Moves count only during a press, so hovering sends nothing.
            if (e.motion.which == SDL_TOUCH_MOUSEID || !_mouseDown) break;
            pointers().PointerMove(kMousePointer, ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !_mouseDown) break;
            _mouseDown = false;
            pointers().PointerUp(kMousePointer, ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Only a finger-down may take a new slot.
            const int slot = FingerSlot(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (slot < 0) break;
            // Finger positions are fractions of the window.
            const engine::Vec2 p{e.tfinger.x * static_cast<float>(_world->ScreenWidth()),
                                 (1.0f - e.tfinger.y) * static_cast<float>(_world->ScreenHeight())};
            // Id 0 is the mouse, so the ten finger slots use 1 to 10.
            const int id = 1 + slot;
            if (e.type == SDL_FINGERDOWN) pointers().PointerDown(id, p);
            else if (e.type == SDL_FINGERMOTION) pointers().PointerMove(id, p);
            else {
                pointers().PointerUp(id, p);
                // Freed only after the release is sent, so the next finger down can reuse the id.
                _fingerUsed[static_cast<std::size_t>(slot)] = false;
            }
            break;
        }
        default: break;
    }
}

}  // namespace app
