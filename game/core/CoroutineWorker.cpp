#include "game/core/CoroutineWorker.h"

#include <algorithm>

#include "game/core/CoroutineController.h"
#include "game/core/KrumCoroutine.h"

namespace KestrumCoroutine {

CoroutineWorker* CoroutineWorker::Instance() {
    if (!_instance) {
        engine::World* world = engine::World::Current();
        if (!world || world->IsShutDown()) return nullptr;
        engine::Object* object = world->CreateObject("_CoroutineWorker");
        _instance = object->AddComponent<CoroutineWorker>();
        object->SetPersistent(true);
    }
    return _instance.Get();
}

void CoroutineWorker::OnCreate() {
    CoroutineController::CoroutineStarted.Add(&CoroutineWorker::OnCoroutineStarted, this);
    CoroutineController::CoroutineFinished.Add(&CoroutineWorker::OnCoroutineFinished, this);
}

void CoroutineWorker::OnCoroutineStarted(KrumCoroutine& handle) {
    // An unchecked start may take a key that is still listed: the registry then holds the key
    // once, and so does this list (at its newest place).
    const std::string key = handle.Key.value_or("");
    if (auto it = std::find(ActiveCoroutines.begin(), ActiveCoroutines.end(), key); it != ActiveCoroutines.end())
        ActiveCoroutines.erase(it);
    ActiveCoroutines.push_back(key);
}

void CoroutineWorker::OnCoroutineFinished(KrumCoroutine& handle, bool /*stopped*/) {
    auto it = std::find(ActiveCoroutines.begin(), ActiveCoroutines.end(), handle.Key.value_or(""));
    if (it != ActiveCoroutines.end()) ActiveCoroutines.erase(it);
}

}  // namespace KestrumCoroutine
