/*
 * Owns the objects and components and drives them through a fixed order of phases in Step. New
 * components wait in _unstarted and _pendingLists until a first-frame pass and a merge put them to
 * work. Destruction has two stages: hooks run and things are marked destroyed, then
 * RemoveDestroyed drops the pointers to them and frees them. Activation, batches and scene loads
 * all lead to CreateComponentNow, and the _enabledNotified flag pairs each OnEnabled with one
 * OnDisabled. Worlds are chained so that the newest one alive is the current one.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <atomic>

#include <fmt/format.h>

#include "engine/core/Event.h"

namespace engine {

namespace {
World* g_current = nullptr;

// Lower execution order first, then older first: order -10 with serial 50 comes before order 0
// with serial 3. Serials do not repeat, so a list sorted by this has one possible order.
bool RunsBefore(const Component* a, const Component* b) {
    if (a->Type().executionOrder != b->Type().executionOrder) return a->Type().executionOrder < b->Type().executionOrder;
    return a->CreationSerial() < b->CreationSerial();
}

// Any of these needs the first-frame pass: DispatchList calls only components marked _started, and
// that mark is set there, even for a type with no OnFirstFrame.
constexpr std::uint32_t kStartHooks = kHookFirstFrame | kHookFrame | kHookLateFrame;

// Up to this many newcomers are inserted one by one; more (a scene load) are appended and sorted.
constexpr std::size_t kInsertOneByOne = 16;

// Everything before firstNew must already be in RunsBefore order; the newcomers may come in any
// order. 16 newcomers are placed singly, 17 bring a full sort.
void InsertSorted(std::vector<Component*>& list, std::vector<Component*>::iterator firstNew) {
    const auto added = static_cast<std::size_t>(list.end() - firstNew);
    if (added == 0) return;
    if (added <= kInsertOneByOne) {
        // Usual case: newcomers have the latest serials and go at the end.
        for (auto it = firstNew; it != list.end(); ++it) {
            Component* c = *it;
            auto pos = std::upper_bound(list.begin(), it, c, RunsBefore);
            std::move_backward(pos, it, it + 1);
            *pos = c;
        }
        return;
    }
    // Serials are unique, so an unstable sort gives the one order (and needs no buffer).
    std::sort(list.begin(), list.end(), RunsBefore);
}
}  // namespace

World::World(WorldOptions options)
    : _clock(std::make_unique<FixedClock>(options.frameDelta)),
      _random(options.seed),
      _routines(*this),
      _screenWidth(options.screenWidth),
      _screenHeight(options.screenHeight),
      _previousCurrent(g_current) {
    // The world made last becomes the current one; the one before it is kept in _previousCurrent
    // so that the destructor can bring it back.
    g_current = this;
    _frameList.reserve(1024);
    _lateList.reserve(256);
    _frameRun.live.reserve(1024);
    _frameRun.at.reserve(1024);
    _lateRun.live.reserve(256);
    _lateRun.at.reserve(256);
    _poseReports.reserve(256);
    _woken.reserve(1024);  // pooled copies taken out in play wait here for their first frame
    _unstarted.reserve(1024);
}

std::size_t detail::NextSystemSlot() {
    static std::atomic<std::size_t> next{0};
    return next.fetch_add(1);
}

World::~World() {
    // Objects and their hooks go first, while the systems still stand.
    Teardown();
    _systemBySlot.clear();
    _systems.clear();
    // Worlds need not die in the order they were made: unlink this one wherever it sits.
    if (g_current == this) {
        g_current = _previousCurrent;
    } else {
        for (World* w = g_current; w; w = w->_previousCurrent) {
            if (w->_previousCurrent == this) {
                w->_previousCurrent = _previousCurrent;
                break;
            }
        }
    }
}

// Destroyed objects stay in _objects until the next sweep, so they are left out of the count.
std::size_t World::ObjectCount() const {
    std::size_t n = 0;
    for (const auto& o : _objects) n += o->_destroyed ? 0 : 1;
    return n;
}

World* World::Current() { return g_current; }

void World::SetClock(std::unique_ptr<Clock> clock) {
    if (clock) _clock = std::move(clock);
}

void World::SetScreenSize(int width, int height) {
    if (width > 0 && height > 0) {
        _screenWidth = width;
        _screenHeight = height;
    }
}

void World::ReportException(const Component* c, const char* what, const char* message) {
    if (c) {
        Log::Exception(fmt::format("{} in {} of {}: {}", "Exception", what, c->ToString(), message));
    } else {
        Log::Exception(fmt::format("Exception in {}: {}", what, message));
    }
}

// --- objects --------------------------------------------------------------------------------

Object* World::CreateObject(std::string name, Object* parent) {
    auto object = std::make_unique<Object>(*this, std::move(name));
    Object* raw = object.get();
    raw->_sceneId = _activeScene;
    _objects.push_back(std::move(object));
    if (parent && parent->_destroyed) {
        Log::Warning(fmt::format("'{}' was made at the root: its parent '{}' is destroyed", raw->Name(), parent->Name()));
        parent = nullptr;
    }
    if (parent) {
        raw->_transform._parent = parent;
        raw->_transform.Touch();
        raw->_activeInHierarchy = parent->_activeInHierarchy;
        raw->_sceneId = parent->SceneId();
        parent->_transform._children.push_back(raw);
    } else {
        _roots.push_back(raw);
    }
    return raw;
}

// Only queues the object; ProcessDestroys runs the hooks late in the frame. _destroying makes a
// second call do nothing, so the object is queued once. Until its hooks have run, the lookups by
// tag can still return it.
void World::Destroy(Object* object) {
    if (!object || object->_destroying || object->_destroyed) return;
    object->_destroying = true;
    _destroyQueue.push_back(object);
}

void World::Destroy(Component* component) {
    if (!component || component->_destroying || component->_destroyed) return;
    component->_destroying = true;
    _componentDestroyQueue.push_back(component);
}

Object* World::FindWithTag(std::string_view tag) const {
    for (const auto& o : _objects)
        if (!o->_destroyed && o->ActiveInHierarchy() && o->_tag == tag) return o.get();
    return nullptr;
}

std::vector<Object*> World::FindAllWithTag(std::string_view tag) const {
    std::vector<Object*> out;
    for (const auto& o : _objects)
        if (!o->_destroyed && o->ActiveInHierarchy() && o->_tag == tag) out.push_back(o.get());
    return out;
}

// A path starts at a root: "Player/Body/Hand" tries each root named Player and asks its transform
// for Body/Hand. A miss or an inactive target moves on to the next root of that name. A plain name
// is looked for among all objects, oldest first.
Object* World::Find(std::string_view nameOrPath) const {
    if (nameOrPath.find('/') != std::string_view::npos) {
        const auto slash = nameOrPath.find('/');
        const std::string_view rootName = nameOrPath.substr(0, slash);
        for (Object* root : _roots) {
            if (root->_destroyed || root->Name() != rootName) continue;
            if (Transform* t = root->_transform.Find(nameOrPath.substr(slash + 1)))
                if (t->GetObject().ActiveInHierarchy()) return &t->GetObject();
        }
        return nullptr;
    }
    for (const auto& o : _objects)
        if (!o->_destroyed && o->ActiveInHierarchy() && o->Name() == nameOrPath) return o.get();
    return nullptr;
}

// --- lookups by type ------------------------------------------------------------------------

namespace {
// The order FindAll returns: objects by creation, then a component's place on its object (its
// serial, since components are only ever appended).
bool LookupBefore(const Component* a, const Component* b) {
    const int ao = a->GetObject().InstanceId();
    const int bo = b->GetObject().InstanceId();
    return ao != bo ? ao < bo : a->CreationSerial() < b->CreationSerial();
}
}  // namespace

// Asks the slot's `matches` once for a type and keeps the answer on the type: -1 not asked yet, 0
// no, 1 yes. The first component of a type answers for the rest of it, so `matches` may depend on
// the type alone. The slot's TypeList must already hold its function.
bool World::MatchesLookup(const Component* c, int slot) const {
    auto& known = c->Type().lookupMatches;
    if (static_cast<int>(known.size()) <= slot) known.resize(static_cast<std::size_t>(slot) + 1, -1);
    signed char& m = known[static_cast<std::size_t>(slot)];
    if (m < 0) m = _typeLists[static_cast<std::size_t>(slot)].matches(c) ? 1 : 0;
    return m == 1;
}

// Walking objects in creation order and components in theirs gives members already in LookupBefore
// order. Call it once for a slot: a second call would put the slot into _typeListSlots twice, and
// AddToTypeLists would then add each matching newcomer twice.
const std::vector<Component*>& World::BuildTypeList(int slot, bool (*matches)(const Component*)) const {
    if (static_cast<int>(_typeLists.size()) <= slot) _typeLists.resize(static_cast<std::size_t>(slot) + 1);
    TypeList& list = _typeLists[static_cast<std::size_t>(slot)];
    list.matches = matches;
    list.members.clear();
    _typeListSlots.push_back(slot);
    for (const auto& o : _objects)
        for (const auto& c : o->_components)
            if (!c->_destroyed && MatchesLookup(c.get(), slot)) list.members.push_back(c.get());
    return list.members;
}

void World::AddToTypeLists(Component* c) {
    for (int slot : _typeListSlots) {
        if (!MatchesLookup(c, slot)) continue;
        auto& members = _typeLists[static_cast<std::size_t>(slot)].members;
        // A newcomer on the youngest listed object goes at the end. A component added to object 5
        // while 3 and 7 are listed goes between them.
        if (members.empty() || LookupBefore(members.back(), c)) members.push_back(c);
        else members.insert(std::upper_bound(members.begin(), members.end(), c, LookupBefore), c);
    }
}

// --- components and activation --------------------------------------------------------------

void World::RegisterComponent(Component* c) {
    if (c->Type().hooks & kStartHooks) {
        if (!_unstarted.empty() && RunsBefore(c, _unstarted.back())) _unstartedSorted = false;
        _unstarted.push_back(c);
    }
    // Held back from the frame lists, since the hook making this component may be running from a
    // walk over them; MergePending lets it in between walks.
    if (c->Type().hooks & (kHookFrame | kHookLateFrame)) _pendingLists.push_back(c);
    if (!c->_object->ActiveInHierarchy()) return;  // created at its object's first activation
    // Inside a batch the hooks wait for EndBatch, so they see everything the batch built.
    if (_batchDepth > 0) {
        _batchPending.push_back(c);
        return;
    }
    CreateComponentNow(c);
}

void World::CreateComponentNow(Component* c) {
    if (c->_destroyed || c->_created) return;
    SweepHold hold(*this);
    // Set before the hook, so that an OnCreate which switches its own object off and on does not
    // start a second creation.
    c->_created = true;
    Wake(c);
    if (c->Type().hooks & kHookCreate) Guard(c, "OnCreate", [&] { c->OnCreate(); });
    // OnCreate may have disabled or destroyed the component, deactivated its object or already
    // brought about OnEnabled, so all of it is looked at again.
    if (c->_enabled && !c->_enabledNotified && !c->_destroyed && c->_object->ActiveInHierarchy()) {
        c->_enabledNotified = true;
        if (c->Type().hooks & kHookEnabled) Guard(c, "OnEnabled", [&] { c->OnEnabled(); });
    }
}

void World::BeginBatch() { ++_batchDepth; }

void World::EndBatch() {
    // Only the end of the outermost batch goes on; an end with no open batch leaves the depth as
    // it is.
    if (_batchDepth <= 0 || --_batchDepth > 0) return;
    if (_batchPending.empty()) return;
    SweepHold hold(*this);
    // Hooks may open batches of their own (an OnCreate that instantiates); those finish inside
    // with the pending list, so this one works on its own copy.
    std::vector<Component*> batch;
    batch.swap(_batchScratch);
    batch.clear();
    batch.swap(_batchPending);
    std::sort(batch.begin(), batch.end(), RunsBefore);  // serials are unique
    for (Component* c : batch) {
        // One whose object has been switched off is dropped here with _created still false, and
        // ActivateTree creates it later. One listed twice is stopped by _created the second time.
        if (!c->_destroyed && c->_object->ActiveInHierarchy()) CreateComponentNow(c);
    }
    // Keep the larger buffer for the next batch.
    batch.clear();
    if (batch.capacity() > _batchScratch.capacity()) batch.swap(_batchScratch);
}

void World::OnActiveChanged(Object* o, bool nowActive) {
    SweepHold hold(*this);
    if (nowActive) ActivateTree(o);
    else DeactivateTree(o);
}

// Parents come before children. The loops go by index because a hook may add components or
// children while they run, and the entry test ends a branch that an earlier hook has switched off
// again.
void World::ActivateTree(Object* o) {
    if (o->_destroyed || !o->ActiveInHierarchy()) return;
    for (std::size_t i = 0; i < o->_components.size(); ++i) {
        Component* c = o->_components[i].get();
        if (c->_destroyed) continue;
        Wake(c);
        if (!c->_created) {
            if (_batchDepth > 0) {
                _batchPending.push_back(c);
                continue;
            }
            CreateComponentNow(c);
            continue;
        }
        if (c->_enabled && !c->_enabledNotified && o->ActiveInHierarchy()) {
            c->_enabledNotified = true;
            if (c->Type().hooks & kHookEnabled) Guard(c, "OnEnabled", [&] { c->OnEnabled(); });
        }
    }
    for (std::size_t i = 0; i < o->_transform._children.size(); ++i) {
        Object* child = o->_transform._children[i];
        if (child->_activeSelf) ActivateTree(child);
    }
}

// Only components that were told OnEnabled are told OnDisabled, but routines are stopped on all of
// them, told or not.
void World::DeactivateTree(Object* o) {
    if (o->_destroyed) return;
    for (std::size_t i = 0; i < o->_components.size(); ++i) {
        Component* c = o->_components[i].get();
        if (c->_enabledNotified) {
            c->_enabledNotified = false;
            if (c->Type().hooks & kHookDisabled) Guard(c, "OnDisabled", [&] { c->OnDisabled(); });
        }
        c->StopAllRoutines();
    }
    for (std::size_t i = 0; i < o->_transform._children.size(); ++i) {
        Object* child = o->_transform._children[i];
        if (child->_activeSelf) DeactivateTree(child);
    }
}

// The flag is stored even while the object is inactive; ActivateTree reads it later and sends
// OnEnabled. On a component that has already been notified, setting the same value again sends
// nothing.
void World::SetComponentEnabled(Component* c, bool enabled) {
    c->_enabled = enabled;
    HookStateChanged();
    if (c->_destroyed || !c->_object->ActiveInHierarchy()) return;
    if (enabled) Wake(c);
    SweepHold hold(*this);
    if (!c->_created) {
        // Still waiting in a creation batch: the batch end runs the hooks.
        return;
    }
    if (enabled && !c->_enabledNotified) {
        c->_enabledNotified = true;
        if (c->Type().hooks & kHookEnabled) Guard(c, "OnEnabled", [&] { c->OnEnabled(); });
    } else if (!enabled && c->_enabledNotified) {
        c->_enabledNotified = false;
        if (c->Type().hooks & kHookDisabled) Guard(c, "OnDisabled", [&] { c->OnDisabled(); });
    }
}

// --- scenes ---------------------------------------------------------------------------------

void World::LoadScene(std::string name, const std::function<void(World&)>& build) {
    // Unload: every root that is not persistent goes now, with its hooks. Called from a hook, the
    // memory is freed at the end of the frame, once nothing up the stack can still touch it.
    {
        SweepHold hold(*this);
        // A copy, because DestroyObjectNow takes each root out of _roots.
        std::vector<Object*> doomed;
        for (Object* root : _roots)
            if (!root->_persistent && !root->_destroyed) doomed.push_back(root);
        for (Object* root : doomed) DestroyObjectNow(root);
    }
    if (CanSweep()) RemoveDestroyed();

    // Raised after the unload, so objects made at the root by unload hooks still carry the old
    // scene's number.
    _activeScene = _nextScene++;
    _activeSceneName = std::move(name);
    if (build) {
        // The batch encloses the try block, so components of a build that throws halfway are still
        // created when the batch ends.
        Batch batch(*this);
        try {
            build(*this);
        } catch (const std::exception& e) {
            ReportException(nullptr, "scene build", e.what());
        }
    }
}

// --- frame loop -----------------------------------------------------------------------------

void World::RunSystems(FramePhase phase) {
    _phase = phase;
    auto& list = _phaseSystems[static_cast<int>(phase)];
    // Goes by index, since a system may add another to the phase while it runs.
    for (std::size_t i = 0; i < list.size(); ++i) {
        WorldSystem* s = list[i];
        try {
            s->OnPhase(phase);
        } catch (const std::exception& e) {
            ReportException(nullptr, "engine system", e.what());
        }
    }
}

void World::SortUnstarted() {
    if (_unstartedSorted) return;
    _unstartedSorted = true;
    std::sort(_unstarted.begin(), _unstarted.end(), RunsBefore);  // serials are unique
}

// A component goes dormant when the first-frame pass finds it not ready. With the pass at order 0,
// waking one of order 10 puts it into this pass, while one of order -10 has missed its turn and
// waits in _woken for the next pass.
void World::Wake(Component* c) {
    if (!c->_dormant) return;
    c->_dormant = false;
    // Woken by a first-frame hook: it runs in this pass when it comes after the one running, in
    // its place in the order, as if it had waited in the list all along.
    if (_runningFirstFrames && _firstFrameAt < _sortedEnd && RunsBefore(_unstarted[_firstFrameAt], c)) {
        // The search starts past the running entry, so nothing shifts under the index that
        // RunFirstFrames is on.
        const auto first = _unstarted.begin() + static_cast<std::ptrdiff_t>(_firstFrameAt + 1);
        const auto last = _unstarted.begin() + static_cast<std::ptrdiff_t>(_sortedEnd);
        _unstarted.insert(std::upper_bound(first, last, c, RunsBefore), c);
        ++_sortedEnd;
        return;
    }
    _woken.push_back(c);
}

void World::RunFirstFrames() {
    if (!_woken.empty()) {
        for (Component* c : _woken) {
            if (!_unstarted.empty() && RunsBefore(c, _unstarted.back())) _unstartedSorted = false;
            _unstarted.push_back(c);
        }
        _woken.clear();
    }
    if (_unstarted.empty()) return;
    SortUnstarted();
    // Newcomers from these hooks are appended after the sorted part and run in this pass too.
    _sortedEnd = _unstarted.size();
    _runningFirstFrames = true;
    for (std::size_t i = 0; i < _unstarted.size(); ++i) {
        _firstFrameAt = i;
        Component* c = _unstarted[i];
        if (c->_destroyed || c->_started) continue;
        if (c->_created && c->IsActiveAndEnabled()) {
            // Set before the hook, so that OnFirstFrame is not run a second time whatever the hook
            // does.
            c->_started = true;
            HookStateChanged();
            if (c->Type().hooks & kHookFirstFrame) Guard(c, "OnFirstFrame", [&] { c->OnFirstFrame(); });
            continue;
        }
        // Not ready, so it leaves the list until Wake brings it back; components on inactive
        // pooled objects then cost nothing in later passes.
        c->_dormant = true;
    }
    _runningFirstFrames = false;
    _unstarted.clear();
    _unstartedSorted = true;
}

// Step calls this right before each of the two walks. What was made during the frame walk enters
// the lists before the late walk, but is not called until a first-frame pass has marked it
// started.
void World::MergePending() {
    if (_pendingLists.empty()) return;
    // Sizes are kept, not iterators, because the push_backs below may move the storage.
    const std::size_t frameOld = _frameList.size();
    const std::size_t lateOld = _lateList.size();
    for (Component* c : _pendingLists) {
        if (c->_destroyed) continue;
        if (c->Type().hooks & kHookFrame) _frameList.push_back(c);
        if (c->Type().hooks & kHookLateFrame) _lateList.push_back(c);
    }
    _pendingLists.clear();
    HookStateChanged();
    InsertSorted(_frameList, _frameList.begin() + static_cast<std::ptrdiff_t>(frameOld));
    InsertSorted(_lateList, _lateList.begin() + static_cast<std::ptrdiff_t>(lateOld));
}

void World::DispatchList(std::vector<Component*>& list, RunList& run, std::uint32_t bit) {
    const char* what = bit == kHookFrame ? "OnFrame" : "OnLateFrame";
    const std::size_t n = list.size();
    auto call = [&](Component* c) {
        try {
            if (bit == kHookFrame) c->OnFrame();
            else c->OnLateFrame();
        } catch (const std::exception& e) {
            ReportException(c, what, e.what());
        } catch (...) {
            ReportException(c, what, "unknown exception");
        }
    };
    auto runs = [](const Component* c) { return c->_started && !c->_destroyed && c->_enabled && c->_objectActive; };
    // Most listed components sit on pooled, inactive objects: walk only those that can run, as
    // long as no hook changes who can.
    if (run.epoch != _hookEpoch) {
        if (run.live.capacity() < n) {
            run.live.reserve(list.capacity());
            run.at.reserve(list.capacity());
        }
        run.live.clear();
        run.at.clear();
        for (std::size_t i = 0; i < n; ++i) {
            if (!runs(list[i])) continue;
            run.live.push_back(list[i]);
            run.at.push_back(i);
        }
        run.epoch = _hookEpoch;
    }
    for (std::size_t k = 0; k < run.live.size(); ++k) {
        call(run.live[k]);
        if (run.epoch == _hookEpoch) continue;
        // A hook switched something on or off: the rest of the list goes one by one, each
        // looked at when its turn comes, so that what it switched counts in this frame.
        for (std::size_t i = run.at[k] + 1; i < n; ++i)
            if (runs(list[i])) call(list[i]);
        // The run keeps its old epoch, so the next walk builds it again.
        return;
    }
}

void World::Step() {
    if (_shutDown) return;
    if (_phase != FramePhase::Idle) {
        Log::Error("World::Step was called from inside a frame; ignored");
        return;
    }
    // Systems of a phase run after the engine's own work in it.
    // 1. clocks
    _phase = FramePhase::Clocks;
    _time.Advance(_clock->NextDelta());
    RunSystems(FramePhase::Clocks);
    // 2. first frames
    _phase = FramePhase::FirstFrame;
    RunFirstFrames();
    RunSystems(FramePhase::FirstFrame);
    // 3. input, 4. physics
    RunSystems(FramePhase::Input);
    RunSystems(FramePhase::Physics);
    // 5. frame hooks
    _phase = FramePhase::Frame;
    MergePending();
    DispatchList(_frameList, _frameRun, kHookFrame);
    RunSystems(FramePhase::Frame);
    // 6. routines
    _phase = FramePhase::Routines;
    _routines.RunRoutinePhase();
    RunSystems(FramePhase::Routines);
    // 7. animation, 8. tweens
    RunSystems(FramePhase::Animation);
    RunSystems(FramePhase::Tweens);
    // 9. late frame hooks
    _phase = FramePhase::LateFrame;
    MergePending();
    DispatchList(_lateList, _lateRun, kHookLateFrame);
    RunSystems(FramePhase::LateFrame);
    // 10. present
    RunSystems(FramePhase::Present);
    // 11. end-of-frame routines
    _phase = FramePhase::EndOfFrame;
    _routines.RunEndOfFramePhase();
    RunSystems(FramePhase::EndOfFrame);
    // 12. deferred destruction
    _phase = FramePhase::Destroy;
    ProcessDestroys();
    RunSystems(FramePhase::Destroy);
    if (CanSweep()) RemoveDestroyed();  // what the systems' destroy step left
    // Shutdown puts itself off unless the phase is Idle, so this comes before the call below.
    _phase = FramePhase::Idle;
    if (_shutdownPending) Shutdown();
}

// --- destruction ----------------------------------------------------------------------------

void World::ProcessDestroys() {
    // Hooks may destroy more; keep going until both queues are empty. The queues trade buffers
    // with scratch lists so that steady destroying does not allocate.
    while (!_destroyQueue.empty() || !_componentDestroyQueue.empty()) {
        _componentDestroyScratch.clear();
        _componentDestroyScratch.swap(_componentDestroyQueue);
        // Components go before objects in each round. One whose object is already destroyed is
        // skipped, as it was dealt with together with that object.
        for (Component* c : _componentDestroyScratch)
            if (!c->_destroyed && !c->_object->_destroyed) DestroyComponentNow(c);
        _componentDestroyScratch.clear();
        _destroyScratch.clear();
        _destroyScratch.swap(_destroyQueue);
        for (Object* o : _destroyScratch)
            if (!o->_destroyed) DestroyObjectNow(o);
        _destroyScratch.clear();
    }
    if (CanSweep()) RemoveDestroyed();
}

// DestroyObjectNow runs this over the whole tree before NotifyDestroyTree, so parents and children
// are all told OnDisabled before the first OnDestroyed.
void World::NotifyDisableTree(Object* o) {
    for (std::size_t i = 0; i < o->_components.size(); ++i) {
        Component* c = o->_components[i].get();
        if (c->_destroyed) continue;
        if (c->_enabledNotified) {
            c->_enabledNotified = false;
            if (c->Type().hooks & kHookDisabled) Guard(c, "OnDisabled", [&] { c->OnDisabled(); });
        }
    }
    for (std::size_t i = 0; i < o->_transform._children.size(); ++i) NotifyDisableTree(o->_transform._children[i]);
}

// A component that was never created gets no OnDestroyed, so one on an object that was never
// active goes without hooks.
void World::NotifyDestroyTree(Object* o) {
    for (std::size_t i = 0; i < o->_components.size(); ++i) {
        Component* c = o->_components[i].get();
        if (c->_destroyed) continue;
        c->StopAllRoutines();
        c->CancelAllInvokes();
        if (c->_created && (c->Type().hooks & kHookDestroyed)) Guard(c, "OnDestroyed", [&] { c->OnDestroyed(); });
    }
    for (std::size_t i = 0; i < o->_transform._children.size(); ++i) NotifyDestroyTree(o->_transform._children[i]);
}

void World::MarkTreeDestroyed(Object* o) {
    o->_destroyed = true;
    o->_destroying = true;
    // Whoever holds the anchor finds null from now on, before the memory goes.
    o->_anchor->target = nullptr;
    HookStateChanged();
    for (auto& c : o->_components) {
        c->_destroyed = true;
        c->_destroying = true;
        // Done once more after NotifyDestroyTree, because an OnDestroyed hook may have started new
        // ones.
        c->StopAllRoutines();
        c->CancelAllInvokes();
        if (c->_anchor) c->_anchor->target = nullptr;
    }
    for (Object* child : o->_transform._children) MarkTreeDestroyed(child);
}

// Leaves the object in neither a child list nor the roots: SetParent links it again right after,
// and a destroyed object stays out.
void World::DetachFromParent(Object* o) {
    auto& list = o->_transform._parent ? o->_transform._parent->_transform._children : _roots;
    auto it = std::find(list.begin(), list.end(), o);
    if (it != list.end()) list.erase(it);
    // Needs the old parent chain, so it comes before _parent is cleared.
    o->_transform.MoveWatchCount(o->_transform._parent, nullptr);
    o->_transform._parent = nullptr;
    o->_transform.Touch();
}

// The tree is notified, marked and unlinked at once, but its memory stays until RemoveDestroyed.
void World::DestroyObjectNow(Object* o) {
    if (o->_destroyed) return;
    SweepHold hold(*this);
    o->_destroying = true;
    NotifyDisableTree(o);
    NotifyDestroyTree(o);
    if (o->_destroyed) return;  // a hook destroyed it meanwhile
    MarkTreeDestroyed(o);
    DetachFromParent(o);
    _anyDestroyed = true;
}

// The caller has checked that the component is not destroyed yet. It stays in its object's list
// for now, and _componentDestroyedAlone tells RemoveDestroyed to look for it there.
void World::DestroyComponentNow(Component* c) {
    SweepHold hold(*this);
    if (c->_enabledNotified) {
        c->_enabledNotified = false;
        if (c->Type().hooks & kHookDisabled) Guard(c, "OnDisabled", [&] { c->OnDisabled(); });
    }
    c->StopAllRoutines();
    c->CancelAllInvokes();
    if (c->_created && (c->Type().hooks & kHookDestroyed)) Guard(c, "OnDestroyed", [&] { c->OnDestroyed(); });
    c->_destroyed = true;
    c->_destroying = true;
    HookStateChanged();
    if (c->_anchor) c->_anchor->target = nullptr;
    _anyDestroyed = true;
    _componentDestroyedAlone = true;
}

// The lists of raw pointers lose their dead entries first and the objects are freed last, because
// the tests read flags that sit inside the components and objects themselves.
void World::RemoveDestroyed() {
    if (!_anyDestroyed) return;
    _anyDestroyed = false;
    auto dead = [](Component* c) { return c->_destroyed; };
    // DispatchList's run lists hold raw pointers too and are not filtered here, so they must be
    // built again before the next walk.
    HookStateChanged();
    std::erase_if(_frameList, dead);
    std::erase_if(_lateList, dead);
    std::erase_if(_pendingLists, dead);
    std::erase_if(_unstarted, dead);
    std::erase_if(_woken, dead);
    std::erase_if(_batchPending, dead);
    std::erase_if(_componentDestroyQueue, dead);
    std::erase_if(_destroyQueue, [](Object* o) { return o->_destroyed; });
    for (int slot : _typeListSlots) std::erase_if(_typeLists[static_cast<std::size_t>(slot)].members, dead);
    // Components destroyed on their own leave their object's list; whole objects go together.
    if (_componentDestroyedAlone) {
        _componentDestroyedAlone = false;
        for (auto& o : _objects) {
            if (o->_destroyed) continue;
            std::erase_if(o->_components, [](const std::unique_ptr<Component>& c) { return c->_destroyed; });
        }
    }
    // A transform lives inside its object, so its report must go before the object does;
    // DetachFromParent may have queued it just now.
    if (!_poseReports.empty())
        std::erase_if(_poseReports, [](const Transform* t) { return t->_owner->_destroyed; });
    std::erase_if(_objects, [](const std::unique_ptr<Object>& o) { return o->_destroyed; });
}

void World::TakePoseReports(std::vector<Transform*>& into) {
    // Emptied first, since the swap hands this buffer to the world for its next reports.
    into.clear();
    into.swap(_poseReports);
    // Without this, ReportPose would never queue the transform again.
    for (Transform* t : into) t->_poseReported = false;
}

// --- application ----------------------------------------------------------------------------

template <class F>
void World::ForEachLiveWithHook(std::uint32_t hook, F&& f) {
    // Sizes and pointers are read afresh on each turn, because a hook may add objects and move the
    // storage; objects made by a hook are visited as well.
    SweepHold hold(*this);
    for (std::size_t i = 0; i < _objects.size(); ++i) {
        Object* o = _objects[i].get();
        if (o->_destroyed) continue;
        for (std::size_t j = 0; j < o->_components.size(); ++j) {
            Component* c = o->_components[j].get();
            if (c->_created && !c->_destroyed && (c->Type().hooks & hook)) f(c);
        }
    }
}

// Reaches disabled and inactive components too, as long as they have been created.
void World::BroadcastPause(bool paused) {
    ForEachLiveWithHook(kHookAppPause, [&](Component* c) { Guard(c, "OnAppPause", [&] { c->OnAppPause(paused); }); });
}

// Step takes up a shutdown that was put off once its frame has ended. OnAppQuit goes out from here
// alone: a world destroyed without this call goes through Teardown and sends none.
void World::Shutdown() {
    if (_shutDown) return;
    if (_phase != FramePhase::Idle || _sweepHold > 0) {
        // Tearing down under a running loop or hook would free what it is using: finish the
        // frame (or the hook) first.
        _quitRequested = true;
        _shutdownPending = true;
        return;
    }
    _shutdownPending = false;
    _quitting = true;
    ForEachLiveWithHook(kHookAppQuit, [](Component* c) { Guard(c, "OnAppQuit", [&] { c->OnAppQuit(); }); });
    Teardown();
}

void World::Teardown() {
    if (_shutDown) return;
    _quitting = true;
    _routines.Clear();
    // Roots go one by one with their hooks; hooks that make new objects are torn down too.
    for (int guard = 0; guard < 16 && !_roots.empty(); ++guard) {
        // At most 16 rounds are made, since a hook that makes a new root whenever one is destroyed
        // would otherwise keep this going for ever. The roots are copied because each destroy
        // shortens _roots.
        std::vector<Object*> roots = _roots;
        for (Object* root : roots) DestroyObjectNow(root);
        _routines.Clear();
        RemoveDestroyed();
    }
    _destroyQueue.clear();
    _componentDestroyQueue.clear();
    _routines.Clear();
    // Whatever hooks kept making past the passes above goes without hooks; no list may keep it.
    _frameList.clear();
    _lateList.clear();
    HookStateChanged();
    _pendingLists.clear();
    _unstarted.clear();
    _woken.clear();
    _batchPending.clear();
    for (int slot : _typeListSlots) _typeLists[static_cast<std::size_t>(slot)].members.clear();
    _poseReports.clear();
    // Freed after the component lists and pose reports above, which point into these objects.
    _objects.clear();
    _roots.clear();
    // From here on Step, Shutdown and a second Teardown return at once.
    _shutDown = true;
}

}  // namespace engine
