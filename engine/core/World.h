#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"

namespace engine {

// The twelve phases of a frame, in order.
enum class FramePhase : int {
    Clocks = 0,
    FirstFrame,
    Input,
    Physics,
    Frame,
    Routines,
    Animation,
    Tweens,
    LateFrame,
    Present,
    EndOfFrame,
    Destroy,
    Idle,  // between frames
};

class World;

// A facility that takes part in the frame (input, physics, animation, tweens, presenting).
// Made on first use through World::GetSystem and destroyed after every object.
class WorldSystem {
public:
    explicit WorldSystem(World& world) : _world(&world) {}
    virtual ~WorldSystem() = default;
    WorldSystem(const WorldSystem&) = delete;
    WorldSystem& operator=(const WorldSystem&) = delete;
    // Called in each phase listed by Phases().
    virtual void OnPhase(FramePhase phase) = 0;
    // Bit (1 << phase) for each phase the system takes part in.
    virtual std::uint32_t Phases() const = 0;
    World& GetWorld() const { return *_world; }

private:
    World* _world;
};

constexpr std::uint32_t PhaseBit(FramePhase p) { return 1u << static_cast<int>(p); }

struct WorldOptions {
    std::uint32_t seed = 12345;
    double frameDelta = 1.0 / 60.0;  // for the fixed clock the world starts with
    int screenWidth = 1080;
    int screenHeight = 1920;
};

namespace detail {
// A small number for each system type, the same in every world: its place in the lookup table.
std::size_t NextSystemSlot();
template <class T>
std::size_t SystemSlot() {
    static const std::size_t slot = NextSystemSlot();
    return slot;
}
}  // namespace detail

// Loaded scenes, persistent objects and the frame loop.
class World {
public:
    explicit World(WorldOptions options = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world most recently made and still alive: the "engine" that static accessors such as
    // singletons reach.
    static World* Current();

    // --- objects ---
    Object* CreateObject(std::string name = "Object", Object* parent = nullptr);
    void Destroy(Object* object);
    void Destroy(Component* component);
    // Live objects (destroyed ones may wait for the end of the frame to be freed).
    std::size_t ObjectCount() const;
    const std::vector<Object*>& Roots() const { return _roots; }

    // The first active and enabled component of the type, in creation order.
    template <class T>
    T* FindFirst() const;
    // Components of the type (a base or interface works too) in object creation order, then
    // their order on the object. The first lookup of a type lists its components once; the list
    // is kept as components come and go, so a lookup walks only the components of the type.
    template <class T>
    std::vector<T*> FindAll(bool includeInactive = false) const;
    // The same into `out` (cleared first): a vector kept by the caller allocates nothing once grown.
    template <class T>
    void FindAll(std::vector<T*>& out, bool includeInactive = false) const;
    Object* FindWithTag(std::string_view tag) const;
    std::vector<Object*> FindAllWithTag(std::string_view tag) const;
    // An active object by name anywhere, or a root-based path "Root/Child".
    Object* Find(std::string_view nameOrPath) const;

    // --- scenes ---
    int ActiveSceneId() const { return _activeScene; }
    const std::string& ActiveSceneName() const { return _activeSceneName; }
    // Unloads every object that is not persistent and builds the new scene; the build runs as
    // one creation batch.
    void LoadScene(std::string name, const std::function<void(World&)>& build);
    static constexpr int kPersistentScene = -1;

    // Creation batches: inside one, OnCreate/OnEnabled wait until the outermost batch ends, then
    // run in execution order (ties by creation order). Scene loads and instancing use one.
    void BeginBatch();
    void EndBatch();
    class Batch {
    public:
        explicit Batch(World& w) : _w(w) { _w.BeginBatch(); }
        ~Batch() { _w.EndBatch(); }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        World& _w;
    };

    // --- frame loop ---
    void Step();
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) Step();
    }
    FramePhase CurrentPhase() const { return _phase; }
    Time& GetTime() { return _time; }
    const Time& GetTime() const { return _time; }
    void SetClock(std::unique_ptr<Clock> clock);
    Clock& GetClock() { return *_clock; }
    Random& GetRandom() { return _random; }
    void SetRandom(Random random) { _random = random; }
    RoutineScheduler& Routines() { return _routines; }

    int ScreenWidth() const { return _screenWidth; }
    int ScreenHeight() const { return _screenHeight; }
    void SetScreenSize(int width, int height);

    // Transforms reported since the last take, each once (see Transform::AddPoseWatcher), into
    // `into` (its old contents are dropped); the two lists trade buffers, so nothing allocates.
    void TakePoseReports(std::vector<Transform*>& into);

    // --- systems ---
    template <class T>
    T& GetSystem();
    template <class T>
    T* FindSystem() const;

    // --- application ---
    void Quit() { _quitRequested = true; }
    bool QuitRequested() const { return _quitRequested; }
    bool IsQuitting() const { return _quitting; }
    bool IsShutDown() const { return _shutDown; }
    // OnAppQuit on every live component, then teardown of every object.
    void Shutdown();
    void BroadcastPause(bool paused);

    // Runs a hook or callback, catching and logging whatever escapes it; the frame goes on.
    template <class F>
    static void Guard(const Component* c, const char* what, F&& f);
    static void ReportException(const Component* c, const char* what, const char* message);

private:
    friend class Object;
    friend class Component;
    friend class Transform;

    void RegisterComponent(Component* c);
    void CreateComponentNow(Component* c);
    void ActivateTree(Object* o);
    void DeactivateTree(Object* o);
    void OnActiveChanged(Object* o, bool nowActive);
    void SetComponentEnabled(Component* c, bool enabled);
    void RunFirstFrames();
    void Wake(Component* c);
    void MergePending();
    // The components of a hook list that can run (started, enabled, on an active object), with
    // their places in the list: rebuilt only when some component's state or a list changed.
    struct RunList {
        std::vector<Component*> live;
        std::vector<std::size_t> at;
        std::uint64_t epoch = ~std::uint64_t{0};
    };
    void DispatchList(std::vector<Component*>& list, RunList& run, std::uint32_t bit);
    // Rises whenever a component is started, enabled or disabled, destroyed, or its object's
    // active state changes, and when the hook lists change.
    void HookStateChanged() { ++_hookEpoch; }
    void ProcessDestroys();
    void DestroyObjectNow(Object* o);
    void DestroyComponentNow(Component* c);
    void NotifyDisableTree(Object* o);
    void NotifyDestroyTree(Object* o);
    void MarkTreeDestroyed(Object* o);
    void DetachFromParent(Object* o);
    void RemoveDestroyed();
    void Teardown();
    // Calls f on every created, live component whose type overrides the hook.
    template <class F>
    void ForEachLiveWithHook(std::uint32_t hook, F&& f);
    void RunSystems(FramePhase phase);
    void SortUnstarted();

    // A looked-up type's components, sorted as the lookups return them.
    struct TypeList {
        bool (*matches)(const Component*) = nullptr;
        std::vector<Component*> members;
    };
    template <class T>
    const std::vector<Component*>& ComponentsOf() const;
    const std::vector<Component*>& BuildTypeList(int slot, bool (*matches)(const Component*)) const;
    void AddToTypeLists(Component* c);
    bool MatchesLookup(const Component* c, int slot) const;

    // While held, destroyed objects stay in memory (flagged) so that loops and hooks further up
    // the stack never see freed memory; the sweep happens at the end of the frame.
    struct SweepHold {
        explicit SweepHold(World& w) : world(w) { ++world._sweepHold; }
        ~SweepHold() { --world._sweepHold; }
        SweepHold(const SweepHold&) = delete;
        SweepHold& operator=(const SweepHold&) = delete;
        World& world;
    };
    bool CanSweep() const { return _sweepHold == 0 && (_phase == FramePhase::Idle || _phase == FramePhase::Destroy); }

    Time _time;
    std::unique_ptr<Clock> _clock;
    Random _random;
    RoutineScheduler _routines;
    FramePhase _phase = FramePhase::Idle;

    std::vector<std::unique_ptr<Object>> _objects;  // creation order
    std::vector<Object*> _roots;                    // root sibling order
    int _nextObjectId = 1;
    std::uint64_t _nextSerial = 1;

    std::vector<Component*> _frameList;
    std::vector<Component*> _lateList;
    RunList _frameRun;
    RunList _lateRun;
    std::uint64_t _hookEpoch = 0;
    std::vector<Component*> _pendingLists;
    // Components waiting for their first frame that may run at the next look. Those that could
    // not (inactive, disabled) are set aside as dormant and come back through Wake, so pooled
    // objects cost nothing per frame. `_sortedEnd` and `_firstFrameAt` hold while the first
    // frames run: the sorted part of the list and the one running.
    std::vector<Component*> _unstarted;
    std::vector<Component*> _woken;
    std::size_t _sortedEnd = 0;
    std::size_t _firstFrameAt = 0;
    bool _runningFirstFrames = false;
    std::vector<Component*> _batchPending;
    std::vector<Component*> _batchScratch;
    int _batchDepth = 0;
    bool _unstartedSorted = true;

    std::vector<Object*> _destroyQueue;
    std::vector<Component*> _componentDestroyQueue;
    std::vector<Object*> _destroyScratch;
    std::vector<Component*> _componentDestroyScratch;
    bool _anyDestroyed = false;
    bool _componentDestroyedAlone = false;  // not with its object: its object's list needs a sweep
    int _sweepHold = 0;

    int _activeScene = 0;
    int _nextScene = 1;
    std::string _activeSceneName = "Untitled";

    std::vector<Transform*> _poseReports;

    mutable std::vector<TypeList> _typeLists;  // by lookup slot; `matches` null until first asked for
    mutable std::vector<int> _typeListSlots;   // the slots asked for, in order

    std::vector<std::pair<std::type_index, std::unique_ptr<WorldSystem>>> _systems;
    std::vector<WorldSystem*> _systemBySlot;  // by SystemSlot<T>(): found without comparing type names
    std::vector<WorldSystem*> _phaseSystems[13];

    int _screenWidth;
    int _screenHeight;
    bool _quitRequested = false;
    bool _quitting = false;
    bool _shutDown = false;
    bool _shutdownPending = false;  // asked for from inside a frame or a hook
    World* _previousCurrent = nullptr;
};

// --- templates -------------------------------------------------------------------------------

template <class T>
const std::vector<Component*>& World::ComponentsOf() const {
    const int slot = detail::LookupSlot<T>();
    if (slot < static_cast<int>(_typeLists.size()) && _typeLists[static_cast<std::size_t>(slot)].matches)
        return _typeLists[static_cast<std::size_t>(slot)].members;
    return BuildTypeList(slot, [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; });
}

namespace detail {
template <class T>
T* LookupCast(Component* c) {
    if constexpr (std::is_base_of_v<Component, T>) return static_cast<T*>(c);
    else return dynamic_cast<T*>(c);  // an interface: a cross-cast
}
}  // namespace detail

template <class T>
T* World::FindFirst() const {
    // By component creation order: a component added later to an older object comes later.
    Component* best = nullptr;
    for (Component* c : ComponentsOf<T>()) {
        const Object* o = c->_object;
        if (o->_destroyed || !o->ActiveInHierarchy() || c->_destroyed || !c->_enabled) continue;
        if (!best || c->_serial < best->_serial) best = c;
    }
    return best ? detail::LookupCast<T>(best) : nullptr;
}

template <class T>
void World::FindAll(std::vector<T*>& out, bool includeInactive) const {
    out.clear();
    for (Component* c : ComponentsOf<T>()) {
        const Object* o = c->_object;
        if (o->_destroyed || c->_destroyed) continue;
        if (!includeInactive && (!o->ActiveInHierarchy() || !c->_enabled)) continue;
        out.push_back(detail::LookupCast<T>(c));
    }
}

template <class T>
std::vector<T*> World::FindAll(bool includeInactive) const {
    std::vector<T*> out;
    FindAll(out, includeInactive);
    return out;
}

template <class T>
T& World::GetSystem() {
    static_assert(std::is_base_of_v<WorldSystem, T>);
    if (T* existing = FindSystem<T>()) return *existing;
    auto system = std::make_unique<T>(*this);
    T* raw = system.get();
    const std::uint32_t phases = raw->Phases();
    _systems.emplace_back(std::type_index(typeid(T)), std::move(system));
    const std::size_t slot = detail::SystemSlot<T>();
    if (slot >= _systemBySlot.size()) _systemBySlot.resize(slot + 1, nullptr);
    _systemBySlot[slot] = raw;
    for (int p = 0; p < 13; ++p)
        if (phases & (1u << p)) _phaseSystems[p].push_back(raw);
    return *raw;
}

template <class T>
T* World::FindSystem() const {
    const std::size_t slot = detail::SystemSlot<T>();
    return slot < _systemBySlot.size() ? static_cast<T*>(_systemBySlot[slot]) : nullptr;
}

template <class F>
void World::Guard(const Component* c, const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        ReportException(c, what, e.what());
    } catch (...) {
        ReportException(c, what, "unknown exception");
    }
}

}  // namespace engine
