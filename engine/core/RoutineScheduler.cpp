/*
 * Drives each started routine as a stack of coroutine frames and runs delayed calls by game time.
 * Start and the two phase functions step an entry through Advance, which records what the entry
 * waits for; Ready later tests that record. Ending an entry or a call only marks it dead, and
 * Compact moves the dead ones to the spare lists once no pass is running, so loops over the lists
 * keep their indices. Hosts are held as plain pointers and their _routineCount is written when a
 * routine ends, so a host must have its routines and calls stopped before it goes away.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/World.h"

namespace engine {

namespace {
// Waits compare clock readings accumulated in doubles; allow for the rounding of many frames.
constexpr double kTimeTolerance = 1e-7;
constexpr std::size_t kEntryRoom = 128;
constexpr std::size_t kStackRoom = 4;  // routines awaiting routines
constexpr std::size_t kDelayedRoom = 32;
constexpr std::size_t kNameRoom = 32;
constexpr std::size_t kFramesPerClass = 16;
constexpr std::size_t kFrameRoom = 1024;

// The object keeps the values of its last use, so the caller must set every field again. The
// reference stays good while the list grows, since the list holds pointers.
template <class T>
T& Take(std::vector<std::unique_ptr<T>>& items, std::vector<std::unique_ptr<T>>& spare) {
    if (spare.empty()) {
        items.push_back(std::make_unique<T>());
    } else {
        items.push_back(std::move(spare.back()));
        spare.pop_back();
    }
    return *items.back();
}

// Moves the finished ones to the spare list, keeping the order of the rest.
template <class T, class Gone>
void Sweep(std::vector<std::unique_ptr<T>>& items, std::vector<std::unique_ptr<T>>& spare, Gone gone) {
    // With A, a finished B and C, A stays, C moves to slot 1 and the tail from slot 2 is erased.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (gone(*items[i])) {
            spare.push_back(std::move(items[i]));
        } else {
            if (kept != i) items[kept] = std::move(items[i]);
            ++kept;
        }
    }
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(kept), items.end());
}
}

RoutineScheduler::RoutineScheduler(World& world) : _world(world) {
    // Made up front for a level's peak, so that routines and delayed calls started in play make
    // no heap allocation.
    _entries.reserve(kEntryRoom);
    _spareEntries.reserve(kEntryRoom);
    for (std::size_t i = 0; i < kEntryRoom; ++i) {
        _spareEntries.push_back(std::make_unique<Entry>());
        _spareEntries.back()->stack.reserve(kStackRoom);
    }
    _delayed.reserve(kDelayedRoom);
    _spareDelayed.reserve(kDelayedRoom);
    for (std::size_t i = 0; i < kDelayedRoom; ++i) {
        _spareDelayed.push_back(std::make_unique<Delayed>());
        _spareDelayed.back()->name.reserve(kNameRoom);
    }
    detail::ReserveRoutineFrames(kFramesPerClass, kFrameRoom);
}

RoutineScheduler::~RoutineScheduler() { Clear(); }

// Takes over the coroutine frame. The handle returned may already be stale, because the first step
// can run the routine to its end.
RoutineHandle RoutineScheduler::Start(Component& host, Routine routine) {
    if (!routine.Valid() || routine.Done()) return {};
    Entry& e = Take(_entries, _spareEntries);
    e.stack.clear();  // a reused entry keeps its stack's storage
    e.kind = Wait::Kind::NextFrame;
    e.wait = Wait();
    e.resumeAt = 0;
    e.yieldFrame = 0;
    e.endOfFrameFrame = 0;
    e.running = false;
    e.dead = false;
    // Counting starts at 1, which leaves 0 for the empty handle.
    e.id = ++_nextId;
    e.host = &host;
    e.stack.push_back(routine.Release());
    ++host._routineCount;
    const std::uint64_t id = e.id;
    // The first step runs now, synchronously.
    if (!Advance(e)) Kill(e);
    return RoutineHandle{id};
}

RoutineScheduler::Entry* RoutineScheduler::FindEntry(std::uint64_t id) {
    // Dead entries stay in the list until the next Compact, so the id alone is not enough.
    for (auto& e : _entries)
        if (e->id == id && !e->dead) return e.get();
    return nullptr;
}

const RoutineScheduler::Entry* RoutineScheduler::FindEntry(std::uint64_t id) const {
    for (const auto& e : _entries)
        if (e->id == id && !e->dead) return e.get();
    return nullptr;
}

// The dead flag is set before any frame is destroyed, so a destructor in a frame that stops the
// same routine again returns at once, and the host's count drops only once.
void RoutineScheduler::Kill(Entry& e) {
    if (e.dead) return;
    e.dead = true;
    if (e.host) {
        --e.host->_routineCount;
        e.host = nullptr;
    }
    _needsCompact = true;
    // A coroutine may be destroyed only while suspended. When a routine stops itself, its frames
    // are left for Advance to destroy after resume() returns.
    if (!e.running) {
        // Outermost last, so a nested routine never outlives the frame that awaits it.
        for (auto it = e.stack.rbegin(); it != e.stack.rend(); ++it) it->destroy();
        e.stack.clear();
        e.wait = Wait();
    }
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!handle) return;
    if (Entry* e = FindEntry(handle.id)) Kill(*e);
}

void RoutineScheduler::StopAll(Component& host) {
    for (auto& e : _entries)
        if (!e->dead && e->host == &host) Kill(*e);
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const { return handle && FindEntry(handle.id) != nullptr; }

std::size_t RoutineScheduler::Count() const {
    std::size_t n = 0;
    for (const auto& e : _entries) n += e->dead ? 0 : 1;
    return n;
}

// Returns true when the entry is waiting again and false when it ended, was stopped or threw;
// after a throw the frames are still there for Kill. If A yields routine B, the stack grows from
// [A] to [A, B] and B runs at once; when B ends it is popped and A goes on, all within this call.
bool RoutineScheduler::Advance(Entry& e) {
    const Time& time = _world.GetTime();
    while (!e.stack.empty()) {
        Routine::Handle top = e.stack.back();
        // A nested routine may be handed over already finished; it is then just popped below.
        if (!top.done()) {
            e.running = true;
            top.resume();
            e.running = false;
        }
        if (e.dead) {
            // Stopped from inside its own step: the frames can go now.
            for (auto it = e.stack.rbegin(); it != e.stack.rend(); ++it) it->destroy();
            e.stack.clear();
            return false;
        }
        // Must come before the done() test: a coroutine that threw is also done, and would
        // otherwise pass for a normal end and let the awaiting routine go on. An error in a nested
        // routine ends the whole stack.
        if (auto error = std::exchange(top.promise().error, nullptr)) {
            std::string message = "unknown exception";
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& ex) {
                message = ex.what();
            } catch (...) {
            }
            Log::Exception(fmt::format("Exception in routine {} of {}: {}", Routine::QualifiedName(top.promise().signature),
                                       e.host ? e.host->ToString() : std::string("?"), message));
            return false;
        }
        if (top.done()) {
            top.destroy();
            e.stack.pop_back();
            continue;  // the awaiting routine goes on at once
        }
        Wait w = std::move(top.promise().current);
        if (w.GetKind() == Wait::Kind::Nested) {
            auto nested = w.ReleaseNested();
            // The typed handle is rebuilt from a bare address, which is valid only if the wait was
            // made from a Routine's coroutine. ReleaseNested has emptied the wait, so the stack is
            // now the frame's one owner. With an empty handle the awaiting routine simply goes on.
            if (nested) e.stack.push_back(Routine::Handle::from_address(nested.address()));
            continue;  // a nested routine runs to its first wait now
        }
        e.kind = w.GetKind();
        // Ready compares against this frame, so even a wait of 0 seconds lasts until the next one.
        e.yieldFrame = time.FrameCount();
        switch (e.kind) {
            case Wait::Kind::GameSeconds: e.resumeAt = time.GameTime() + w.Seconds(); break;
            case Wait::Kind::RealSeconds: e.resumeAt = time.RealTime() + w.Seconds(); break;
            case Wait::Kind::EndOfFrame:
                // Yielded before this frame's end-of-frame phase: resumes in it; otherwise next frame's.
                e.endOfFrameFrame = static_cast<int>(_world.CurrentPhase()) < static_cast<int>(FramePhase::EndOfFrame)
                                        ? time.FrameCount()
                                        : time.FrameCount() + 1;
                break;
            default: break;
        }
        // Kept because Ready calls the condition of an Until wait on later frames.
        e.wait = std::move(w);
        return true;
    }
    return false;
}

bool RoutineScheduler::Ready(const Entry& e) const {
    const Time& time = _world.GetTime();
    // A routine that yielded in frame 7 can go on in frame 8 at the earliest, however often the
    // phase runs in frame 7.
    if (time.FrameCount() <= e.yieldFrame) return false;
    switch (e.kind) {
        case Wait::Kind::NextFrame: return true;
        // With resumeAt at 10.5, a clock that has summed up to 10.49999999 counts as there instead
        // of costing one more frame.
        case Wait::Kind::GameSeconds: return time.GameTime() + kTimeTolerance >= e.resumeAt;
        case Wait::Kind::RealSeconds: return time.RealTime() + kTimeTolerance >= e.resumeAt;
        // RunEndOfFramePhase makes its own check and does not ask here.
        case Wait::Kind::EndOfFrame: return false;
        case Wait::Kind::Until: return e.wait.ConditionMet();
        case Wait::Kind::Nested: return true;
    }
    return true;
}

void RoutineScheduler::RunRoutinePhase() {
    // While the depth is above 0 Compact does nothing, so no entry is moved or reused under the
    // loops, even if a step runs another pass.
    ++_passDepth;
    const std::size_t n = _entries.size();  // routines started during the pass wait for the next
    for (std::size_t i = 0; i < n; ++i) {
        Entry& e = *_entries[i];
        if (e.dead || e.kind == Wait::Kind::EndOfFrame) continue;
        bool ready = false;
        try {
            ready = Ready(e);
        } catch (const std::exception& ex) {
            // Logged before Kill, which clears the host.
            Log::Exception(fmt::format("Exception in the wait condition of a routine of {}: {}",
                                       e.host ? e.host->ToString() : std::string("?"), ex.what()));
            Kill(e);
            continue;
        }
        if (!ready) continue;
        if (!Advance(e)) Kill(e);
    }

    const Time& time = _world.GetTime();
    const std::size_t m = _delayed.size();
    for (std::size_t i = 0; i < m; ++i) {
        Delayed& d = *_delayed[i];
        // A call made in frame 7 with 0 seconds runs in frame 8, even if a routine of this same
        // pass made it.
        if (d.dead || time.FrameCount() <= d.madeFrame || time.GameTime() + kTimeTolerance < d.at) continue;
        // Marked before the call runs, so inside it IsInvoking no longer counts this one, and the
        // call can schedule itself again under the same name.
        d.dead = true;
        _needsCompact = true;
        auto call = std::move(d.call);
        Component* host = d.host;
        if (call) World::Guard(host, "a delayed call", call);
    }
    --_passDepth;
    Compact();
}

void RoutineScheduler::RunEndOfFramePhase() {
    ++_passDepth;
    const std::int64_t frame = _world.GetTime().FrameCount();
    // Routines that yield end-of-frame again from here resume at the next frame's end.
    const std::size_t n = _entries.size();
    for (std::size_t i = 0; i < n; ++i) {
        Entry& e = *_entries[i];
        // An entry whose frame has already passed is still resumed; only later frames are held
        // back.
        if (e.dead || e.kind != Wait::Kind::EndOfFrame || e.endOfFrameFrame > frame) continue;
        if (!Advance(e)) Kill(e);
    }
    --_passDepth;
    Compact();
}

void RoutineScheduler::Compact() {
    if (!_needsCompact || _passDepth > 0) return;
    _needsCompact = false;
    Sweep(_entries, _spareEntries, [](Entry& e) {
        // An entry in the middle of a step stays, as Advance still holds a reference to it.
        if (!e.dead || e.running) return false;
        e.wait = Wait();
        return true;
    });
    Sweep(_delayed, _spareDelayed, [](Delayed& d) {
        if (!d.dead) return false;
        d.call = nullptr;  // what it captured goes now, not when the slot is reused
        return true;
    });
}

// Adds to pending calls of the same name rather than replacing them; CancelInvoke then cancels all
// of them.
void RoutineScheduler::Invoke(Component& host, std::string_view name, double seconds, Function<void()> call) {
    Delayed& d = Take(_delayed, _spareDelayed);
    d.host = &host;
    d.name.assign(name);  // into the reused slot's storage
    d.at = _world.GetTime().GameTime() + seconds;
    d.madeFrame = _world.GetTime().FrameCount();
    d.call = std::move(call);
    d.dead = false;
}

void RoutineScheduler::CancelInvoke(Component& host, std::string_view name) {
    for (auto& d : _delayed)
        if (!d->dead && d->host == &host && d->name == name) {
            d->dead = true;
            _needsCompact = true;
        }
}

void RoutineScheduler::CancelAllInvokes(Component& host) {
    for (auto& d : _delayed)
        if (!d->dead && d->host == &host) {
            d->dead = true;
            _needsCompact = true;
        }
}

bool RoutineScheduler::IsInvoking(const Component& host, std::string_view name) const {
    for (const auto& d : _delayed)
        if (!d->dead && d->host == &host && d->name == name) return true;
    return false;
}

void RoutineScheduler::Clear() {
    for (auto& p : _entries) {
        Entry& e = *p;
        // Skips entries that are fully ended. A dead one that still has frames was stopped within
        // its own step.
        if (e.dead && e.stack.empty()) continue;
        if (e.host) --e.host->_routineCount;
        e.host = nullptr;
        e.dead = true;
        if (!e.running) {
            for (auto it = e.stack.rbegin(); it != e.stack.rend(); ++it) it->destroy();
            e.stack.clear();
        }
    }
    // Inside a pass the loops still index these lists, so everything is only marked and the pass's
    // closing Compact sweeps it.
    if (_passDepth == 0) {
        _entries.clear();
        _delayed.clear();
    } else {
        for (auto& d : _delayed) d->dead = true;
        _needsCompact = true;
    }
}

}  // namespace engine
