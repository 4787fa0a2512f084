#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {

class EventSystem;
class World;

// Scripted pointer input for tests and the headless runner: events keyed by frame (0 = the first
// frame stepped after the script starts), fed to the event system before each step.
//   PointerScript s;
//   s.At(0).Down(0, {100, 200}).At(3).Move(0, {160, 200}).At(4).Up(0, {160, 200});
//   s.Run(world);
class PointerScript {
public:
    enum class Kind { Down, Move, Up };
    struct Entry {
        int frame;
        Kind kind;
        int pointerId;
        Vec2 position;
    };

    // Later calls add events at this frame.
    PointerScript& At(int frame);
    PointerScript& Down(int pointerId, const Vec2& position);
    PointerScript& Move(int pointerId, const Vec2& position);
    PointerScript& Up(int pointerId, const Vec2& position);
    // Down now, up on the next frame; the cursor moves past the up.
    PointerScript& Tap(int pointerId, const Vec2& position);
    // Down now, one move per frame along a straight line over `frames` frames, up on the last
    // one; the cursor moves past the up.
    PointerScript& Drag(int pointerId, const Vec2& from, const Vec2& to, int frames);

    // Queues the events of one frame, in the order they were scripted.
    void Feed(EventSystem& events, int frame) const;
    // Frames needed to play every event.
    int Length() const;
    // Feeds and steps every frame of the script, then `extraFrames` more.
    void Run(World& world, int extraFrames = 1) const;

    const std::vector<Entry>& Entries() const { return _entries; }

private:
    PointerScript& Add(Kind kind, int pointerId, const Vec2& position);

    std::vector<Entry> _entries;
    int _cursor = 0;
};

}  // namespace engine
