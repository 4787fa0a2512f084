/*
 * Runs routines under string keys in one static registry shared by all callers. A checked start
 * picks the key, settles a clash and hands over to StartCoroutineUnchecked, which wraps the
 * routine in a KrumCoroutine, starts it and lists it. A stopped routine is unlisted by
 * StopCoroutine itself, while one that ends on its own is unlisted by OnCoroutineFinished, and
 * both raise CoroutineFinished. The DoAfter calls build small waiting routines that enter the
 * registry only when the caller gives a key.
 */
#include "game/core/CoroutineController.h"

#include <fmt/format.h>

#include "engine/core/World.h"
#include "game/core/CoroutineWorker.h"

namespace KestrumCoroutine {

std::string CoroutineController::GenerateKey(const engine::Routine& routine) {
    if (!routine.Valid()) return {};
    const std::string_view owner = routine.DeclaringClass();
    if (owner.empty()) return {};
    // The simple name: the last part of a qualified owner.
    std::string_view simple = owner;
    // An owner "Game::Ui::Panel" with function "Open" gives "Panel<Open>", so classes of the same
    // simple name in different namespaces share keys.
    if (auto colon = simple.rfind("::"); colon != std::string_view::npos) simple = simple.substr(colon + 2);
    return fmt::format("{}<{}>", simple, routine.FunctionName());
}

void CoroutineController::StartCoroutine(engine::Routine routine, bool overrideExisting, CompletionCallback callback) {
    StartKeyedCoroutine(std::move(routine), std::nullopt, overrideExisting, std::move(callback));
}

void CoroutineController::StartKeyedCoroutine(engine::Routine routine, std::optional<std::string> key,
                                              bool overrideExisting, CompletionCallback callback) {
    // The key has to be worked out here, before the routine is moved into the unchecked start.
    std::string k = key ? *key : GenerateKey(routine);
    if (Coroutines.count(k)) {
        if (overrideExisting) {
            Log.Info(fmt::format("Coroutine already exists! It will be OVERRIDEN! Key: {0}", k));
            // Stopping first raises CoroutineFinished for the old handle before CoroutineStarted
            // for the new one. CoroutineWorker lists by key alone, so the reverse order would make
            // it drop the new routine's key.
            StopCoroutine(k);
        } else {
            Log.Warning(fmt::format("Coroutine ALREADY exists! Key: {0}\nHint: You can override it or if you want "
                                    "multiple instances then give this coroutine a key!",
                                    k));
            return;
        }
    }
    StartCoroutineUnchecked(std::move(k), std::move(routine), std::move(callback));
}

void CoroutineController::StartCoroutineUnchecked(std::string key, engine::Routine routine, CompletionCallback callback) {
    Log.Debug("Coroutine will be started. Key: " + key);
    // The key is copied, not moved, because the log and the registry below still need it.
    auto handle = std::make_shared<KrumCoroutine>(key, std::move(routine), std::move(callback));
    handle->Finished.Add(&CoroutineController::OnCoroutineFinished);
    // Without a host nothing would ever end the routine and release its key.
    if (!handle->Start()) {
        Log.Warning("Coroutine can NOT be started, there is no live host! Key: " + key);
        return;
    }
    // Replaces whatever handle the key still holds without stopping it; the checked starts have
    // cleared the key by now.
    Coroutines[key] = handle;
    // Raised after the registration, so subscribers already find the key in the registry.
    CoroutineStarted.Raise(*handle);
}

// Matches by generated key, not by identity: it stops whichever routine is listed under that name,
// even if it is another instance. An invalid routine is ignored without a warning.
void CoroutineController::StopCoroutine(const engine::Routine& routine) {
    if (!routine.Valid()) return;
    StopCoroutine(GenerateKey(routine));
}

void CoroutineController::StopCoroutine(const std::string& key) {
    auto it = Coroutines.find(key);
    if (it == Coroutines.end()) {
        Log.Warning("Coroutine does NOT exist! Key: " + key);
        return;
    }
    // This copy keeps the handle alive after the erase, for the event raised below.
    std::shared_ptr<KrumCoroutine> handle = it->second;
    handle->Stop();
    Coroutines.erase(it);
    CoroutineFinished.Raise(*handle, true);
    Log.Debug("Coroutine is STOPPED! Key: " + key);
}

bool CoroutineController::IsCoroutineRunning(const std::string& key) {
    auto it = Coroutines.find(key);
    return it != Coroutines.end() && it->second->Running();
}

bool CoroutineController::IsCoroutineRunning(const engine::Routine& routine) { return IsCoroutineRunning(GenerateKey(routine)); }

// Unlists a routine that ended by itself; a handle that no longer owns its key only logs a
// warning.
void CoroutineController::OnCoroutineFinished(KrumCoroutine& handle, bool stopped) {
    handle.Finished.Remove(&CoroutineController::OnCoroutineFinished);
    // For a stopped routine, StopCoroutine does the erase and raises the event, so going on here
    // would report the end twice.
    if (stopped) return;
    const std::string key = handle.Key.value_or("");
    auto it = Coroutines.find(key);
    // Only the registered handle unregisters its key: an overridden one must not remove its successor.
    if (it != Coroutines.end() && it->second.get() == &handle) {
        // The registry may hold the last reference, and the handle must outlive the erase to be
        // passed to the event.
        std::shared_ptr<KrumCoroutine> keep = it->second;
        Coroutines.erase(it);
        CoroutineFinished.Raise(handle, false);
        return;
    }
    Log.Warning("Coroutine does NOT exist! Key: " + key);
}

// The parameters are taken by value so that the coroutine frame owns them; the caller has long
// returned when the action runs. An empty action just waits.
engine::Routine CoroutineController::Wait(double seconds, std::function<void()> action) {
    co_yield engine::WaitSeconds(seconds);
    if (action) action();
}

engine::Routine CoroutineController::WaitInRealtime(double seconds, std::function<void()> action) {
    co_yield engine::WaitRealSeconds(seconds);
    if (action) action();
}

engine::Routine CoroutineController::WaitUntil(std::function<bool()> condition, std::function<void()> action) {
    engine::Wait until = engine::WaitUntil(std::move(condition));  // named: see Routine
    co_yield std::move(until);
    if (action) action();
}

// Instance creates the host on demand and gives null without a live world; the routine is then
// dropped and its action never runs.
void CoroutineController::RunUntracked(engine::Routine routine) {
    if (CoroutineWorker* host = CoroutineWorker::Instance()) host->StartRoutine(std::move(routine));
}

// Routines made by Wait have the same owner and function name and so the same generated key. Calls
// without a key therefore go untracked, or a second delay would be refused while the first is
// pending; overrideExisting has no effect on them.
void CoroutineController::DoAfterGivenTime(double seconds, std::function<void()> action, std::optional<std::string> key,
                                           bool overrideExisting, bool realTime) {
    engine::Routine r = realTime ? WaitInRealtime(seconds, std::move(action)) : Wait(seconds, std::move(action));
    if (key) StartKeyedCoroutine(std::move(r), std::move(key), overrideExisting);
    else RunUntracked(std::move(r));
}

// Waits for the length of one fixed step as a time span, taken from the current world or else from
// the engine default. A given key is registered unchecked.
void CoroutineController::DoAfterFixedUpdate(std::function<void()> action, std::optional<std::string> key, bool realTime) {
    engine::World* world = engine::World::Current();
    const double step = world ? world->GetTime().FixedDeltaTime() : engine::Time::kFixedDeltaTime;
    engine::Routine r = realTime ? WaitInRealtime(step, std::move(action)) : Wait(step, std::move(action));
    if (key) StartCoroutineUnchecked(std::move(*key), std::move(r));
    else RunUntracked(std::move(r));
}

void CoroutineController::DoAfterCondition(std::function<bool()> condition, std::function<void()> action,
                                           std::optional<std::string> key) {
    engine::Routine r = WaitUntil(std::move(condition), std::move(action));
    if (key) StartCoroutineUnchecked(std::move(*key), std::move(r));
    else RunUntracked(std::move(r));
}

// Listed handles are let go without a call to Stop, and no CoroutineFinished is raised for them.
void CoroutineController::Reset() {
    CoroutineStarted.Clear();
    CoroutineFinished.Clear();
    Coroutines = {};
}

}  // namespace KestrumCoroutine
