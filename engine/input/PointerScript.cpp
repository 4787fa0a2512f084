/*
 * Builds a list of pointer events stamped with a cursor frame, then replays it by queueing a
 * frame's events just before the world steps that frame. The builder calls return the script
 * itself, so they chain and share the one cursor. Playback is const and leaves list and cursor
 * alone, so a script can be run again.
 */
#include "engine/input/PointerScript.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/input/EventSystem.h"

namespace engine {

PointerScript& PointerScript::At(int frame) {
    _cursor = std::max(0, frame);
    return *this;
}

PointerScript& PointerScript::Add(Kind kind, int pointerId, const Vec2& position) {
    _entries.push_back({_cursor, kind, pointerId, position});
    return *this;
}

PointerScript& PointerScript::Down(int pointerId, const Vec2& position) { return Add(Kind::Down, pointerId, position); }
PointerScript& PointerScript::Move(int pointerId, const Vec2& position) { return Add(Kind::Move, pointerId, position); }
PointerScript& PointerScript::Up(int pointerId, const Vec2& position) { return Add(Kind::Up, pointerId, position); }

PointerScript& PointerScript::Tap(int pointerId, const Vec2& position) {
    Down(pointerId, position);
    At(_cursor + 1).Up(pointerId, position);
    return At(_cursor + 1);
}

PointerScript& PointerScript::Drag(int pointerId, const Vec2& from, const Vec2& to, int frames) {
    frames = std::max(1, frames);
    const int start = _cursor;
    Down(pointerId, from);
    // With start 0 and 3 frames: down on 0, moves on 1, 2 and 3 at 1/3, 2/3 and the full way, up
    // on 3 after the last move, and the cursor ends on 4.
    for (int i = 1; i <= frames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        At(start + i).Move(pointerId, from + (to - from) * t);
    }
    Up(pointerId, to);
    return At(start + frames + 1);
}

void PointerScript::Feed(EventSystem& events, int frame) const {
    // Scans the whole list because At can go back, so entries need not be in frame order.
    for (const Entry& e : _entries) {
        if (e.frame != frame) continue;
        switch (e.kind) {
            case Kind::Down: events.PointerDown(e.pointerId, e.position); break;
            case Kind::Move: events.PointerMove(e.pointerId, e.position); break;
            case Kind::Up: events.PointerUp(e.pointerId, e.position); break;
        }
    }
}

int PointerScript::Length() const {
    // Starting from -1 gives an empty script length 0.
    int last = -1;
    for (const Entry& e : _entries) last = std::max(last, e.frame);
    return last + 1;
}

void PointerScript::Run(World& world, int extraFrames) const {
    auto& events = world.GetSystem<EventSystem>();
    const int length = Length();
    for (int f = 0; f < length; ++f) {
        Feed(events, f);
        world.Step();
    }
    world.Step(std::max(0, extraFrames));
}

}  // namespace engine
