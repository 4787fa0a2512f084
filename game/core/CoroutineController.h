#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "game/core/KrumCoroutine.h"
#include "game/core/KrumLog.h"

namespace KestrumCoroutine {

using CompletionCallback = std::function<void(bool)>;

// Registry of frame-stepped routines by string key, all run on one shared host. A second start
// under a key in use is refused, or overrides the first when asked to.
class CoroutineController {
public:
    static inline engine::Event<KrumCoroutine&> CoroutineStarted;
    static inline engine::Event<KrumCoroutine&, bool> CoroutineFinished;
    static inline std::unordered_map<std::string, std::shared_ptr<KrumCoroutine>> Coroutines;
    static inline KestrumLog::KrumLog Log{"CoroutineController", KestrumLog::DebugLevels::Warning};

    // Checking start under the routine's generated key.
    static void StartCoroutine(engine::Routine routine, bool overrideExisting = false, CompletionCallback callback = {});
    // Checking start under a key (none: the generated key). A separate name so that a key can
    // never bind to the override flag.
    static void StartKeyedCoroutine(engine::Routine routine, std::optional<std::string> key, bool overrideExisting = false,
                                    CompletionCallback callback = {});
    // Registers and starts without looking at the registry.
    static void StartCoroutineUnchecked(std::string key, engine::Routine routine, CompletionCallback callback = {});

    static void StopCoroutine(const engine::Routine& routine);
    static void StopCoroutine(const std::string& key);
    static bool IsCoroutineRunning(const std::string& key);
    static bool IsCoroutineRunning(const engine::Routine& routine);
    // The declaring class's simple name followed by "<Function>"; empty for a null routine or one
    // declared outside any class.
    static std::string GenerateKey(const engine::Routine& routine);

    static void DoAfterGivenTime(double seconds, std::function<void()> action, std::optional<std::string> key = {},
                                 bool overrideExisting = false, bool realTime = false);
    static void DoAfterFixedUpdate(std::function<void()> action, std::optional<std::string> key = {}, bool realTime = false);
    static void DoAfterCondition(std::function<bool()> condition, std::function<void()> action,
                                 std::optional<std::string> key = {});

    static engine::Routine Wait(double seconds, std::function<void()> action);
    static engine::Routine WaitInRealtime(double seconds, std::function<void()> action);
    static engine::Routine WaitUntil(std::function<bool()> condition, std::function<void()> action);

    // Drops every subscriber of both events and installs an empty registry.
    static void Reset();

    static void OnCoroutineFinished(KrumCoroutine& handle, bool stopped);

private:
    static void RunUntracked(engine::Routine routine);
};

// The same start and stop calls, written on the routine.
struct EnumeratorExtensions {
    static void StartCoroutine(engine::Routine routine, bool overrideExisting = false, CompletionCallback callback = {}) {
        CoroutineController::StartCoroutine(std::move(routine), overrideExisting, std::move(callback));
    }
    static void StartKeyedCoroutine(engine::Routine routine, std::optional<std::string> key, bool overrideExisting = false,
                                    CompletionCallback callback = {}) {
        CoroutineController::StartKeyedCoroutine(std::move(routine), std::move(key), overrideExisting, std::move(callback));
    }
    static void StopCoroutine(const engine::Routine& routine) { CoroutineController::StopCoroutine(routine); }
    static void StopCoroutine(const engine::Routine& /*routine*/, const std::string& key) {
        CoroutineController::StopCoroutine(key);
    }
};

}  // namespace KestrumCoroutine
