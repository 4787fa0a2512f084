#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/World.h"

namespace engine {

namespace {
// Waits compare clock readings accumulated in doubles; allow for the rounding of many frames.
constexpr double kTimeTolerance = 1e-7;
}

RoutineScheduler::RoutineScheduler(World& world) : _world(world) {}

RoutineScheduler::~RoutineScheduler() { Clear(); }

RoutineHandle RoutineScheduler::Start(Component& host, Routine routine) {
    if (!routine.Valid() || routine.Done()) return {};
    _entries.emplace_back();
    Entry& e = _entries.back();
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
    for (auto& e : _entries)
        if (e.id == id && !e.dead) return &e;
    return nullptr;
}

const RoutineScheduler::Entry* RoutineScheduler::FindEntry(std::uint64_t id) const {
    for (const auto& e : _entries)
        if (e.id == id && !e.dead) return &e;
    return nullptr;
}

void RoutineScheduler::Kill(Entry& e) {
    if (e.dead) return;
    e.dead = true;
    if (e.host) {
        --e.host->_routineCount;
        e.host = nullptr;
    }
    _needsCompact = true;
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
        if (!e.dead && e.host == &host) Kill(e);
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const { return handle && FindEntry(handle.id) != nullptr; }

std::size_t RoutineScheduler::Count() const {
    std::size_t n = 0;
    for (const auto& e : _entries) n += e.dead ? 0 : 1;
    return n;
}

bool RoutineScheduler::Advance(Entry& e) {
    const Time& time = _world.GetTime();
    while (!e.stack.empty()) {
        Routine::Handle top = e.stack.back();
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
            if (nested) e.stack.push_back(Routine::Handle::from_address(nested.address()));
            continue;  // a nested routine runs to its first wait now
        }
        e.kind = w.GetKind();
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
        e.wait = std::move(w);
        return true;
    }
    return false;
}

bool RoutineScheduler::Ready(const Entry& e) const {
    const Time& time = _world.GetTime();
    if (time.FrameCount() <= e.yieldFrame) return false;
    switch (e.kind) {
        case Wait::Kind::NextFrame: return true;
        case Wait::Kind::GameSeconds: return time.GameTime() + kTimeTolerance >= e.resumeAt;
        case Wait::Kind::RealSeconds: return time.RealTime() + kTimeTolerance >= e.resumeAt;
        case Wait::Kind::EndOfFrame: return false;
        case Wait::Kind::Until: return e.wait.ConditionMet();
        case Wait::Kind::Nested: return true;
    }
    return true;
}

void RoutineScheduler::RunRoutinePhase() {
    ++_passDepth;
    const std::size_t n = _entries.size();  // routines started during the pass wait for the next
    for (std::size_t i = 0; i < n; ++i) {
        Entry& e = _entries[i];
        if (e.dead || e.kind == Wait::Kind::EndOfFrame) continue;
        bool ready = false;
        try {
            ready = Ready(e);
        } catch (const std::exception& ex) {
            Log::Exception(fmt::format("Exception in the wait condition of a routine of {}: {}",
                                       e.host ? e.host->ToString() : std::string("?"), ex.what()));
            Kill(e);
            continue;
        }
        if (!ready) continue;
        if (!Advance(_entries[i])) Kill(_entries[i]);
    }

    const Time& time = _world.GetTime();
    const std::size_t m = _delayed.size();
    for (std::size_t i = 0; i < m; ++i) {
        Delayed& d = _delayed[i];
        if (d.dead || time.FrameCount() <= d.madeFrame || time.GameTime() + kTimeTolerance < d.at) continue;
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
        Entry& e = _entries[i];
        if (e.dead || e.kind != Wait::Kind::EndOfFrame || e.endOfFrameFrame > frame) continue;
        if (!Advance(_entries[i])) Kill(_entries[i]);
    }
    --_passDepth;
    Compact();
}

void RoutineScheduler::Compact() {
    if (!_needsCompact || _passDepth > 0) return;
    _needsCompact = false;
    std::erase_if(_entries, [](const Entry& e) { return e.dead && !e.running; });
    std::erase_if(_delayed, [](const Delayed& d) { return d.dead; });
}

void RoutineScheduler::Invoke(Component& host, std::string name, double seconds, std::function<void()> call) {
    Delayed d;
    d.host = &host;
    d.name = std::move(name);
    d.at = _world.GetTime().GameTime() + seconds;
    d.madeFrame = _world.GetTime().FrameCount();
    d.call = std::move(call);
    _delayed.push_back(std::move(d));
}

void RoutineScheduler::CancelInvoke(Component& host, std::string_view name) {
    for (auto& d : _delayed)
        if (!d.dead && d.host == &host && d.name == name) {
            d.dead = true;
            _needsCompact = true;
        }
}

void RoutineScheduler::CancelAllInvokes(Component& host) {
    for (auto& d : _delayed)
        if (!d.dead && d.host == &host) {
            d.dead = true;
            _needsCompact = true;
        }
}

bool RoutineScheduler::IsInvoking(const Component& host, std::string_view name) const {
    for (const auto& d : _delayed)
        if (!d.dead && d.host == &host && d.name == name) return true;
    return false;
}

void RoutineScheduler::Clear() {
    for (auto& e : _entries) {
        if (e.dead && e.stack.empty()) continue;
        if (e.host) --e.host->_routineCount;
        e.host = nullptr;
        e.dead = true;
        if (!e.running) {
            for (auto it = e.stack.rbegin(); it != e.stack.rend(); ++it) it->destroy();
            e.stack.clear();
        }
    }
    if (_passDepth == 0) {
        _entries.clear();
        _delayed.clear();
    } else {
        for (auto& d : _delayed) d.dead = true;
        _needsCompact = true;
    }
}

}  // namespace engine
