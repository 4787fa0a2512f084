#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <memory>
#include <vector>

#include "engine/core/Function.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;
class World;

// Steps the routines and delayed calls of one world. Routines run in start order; a routine's
// first step runs inside StartRoutine, the rest in the routine phase (or at the end of the frame
// for end-of-frame waits).
class RoutineScheduler {
public:
    explicit RoutineScheduler(World& world);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Component& host, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(Component& host);
    bool IsRunning(RoutineHandle handle) const;
    std::size_t Count() const;

    void Invoke(Component& host, std::string_view name, double seconds, Function<void()> call);
    void CancelInvoke(Component& host, std::string_view name);
    void CancelAllInvokes(Component& host);
    bool IsInvoking(const Component& host, std::string_view name) const;

    void RunRoutinePhase();
    void RunEndOfFramePhase();
    // Ends everything at once (world teardown).
    void Clear();

private:
    struct Entry {
        std::uint64_t id = 0;
        Component* host = nullptr;
        std::vector<Routine::Handle> stack;  // outermost first; the top is the one waiting
        Wait::Kind kind = Wait::Kind::NextFrame;
        Wait wait;
        double resumeAt = 0;
        std::int64_t yieldFrame = 0;
        std::int64_t endOfFrameFrame = 0;  // the frame whose end-of-frame phase may resume it
        bool running = false;
        bool dead = false;
    };
    struct Delayed {
        Component* host = nullptr;
        std::string name;
        double at = 0;
        std::int64_t madeFrame = 0;
        Function<void()> call;
        bool dead = false;
    };

    // Resumes the entry's top routine and follows nested routines; returns false when the entry ended.
    bool Advance(Entry& e);
    bool Ready(const Entry& e) const;
    void Kill(Entry& e);
    void Compact();
    Entry* FindEntry(std::uint64_t id);
    const Entry* FindEntry(std::uint64_t id) const;

    World& _world;
    // Held by pointer, so starting a routine inside a step keeps references valid; finished ones go
    // to the spare lists and are reused (their buffers included), so starting routines and delayed
    // calls frame after frame makes no heap allocation once the peak has been reached.
    std::vector<std::unique_ptr<Entry>> _entries;
    std::vector<std::unique_ptr<Entry>> _spareEntries;
    std::vector<std::unique_ptr<Delayed>> _delayed;
    std::vector<std::unique_ptr<Delayed>> _spareDelayed;
    std::uint64_t _nextId = 0;
    int _passDepth = 0;
    bool _needsCompact = false;
};

}  // namespace engine
