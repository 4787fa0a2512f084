#pragma once

#include <string>
#include <vector>

#include "engine/core/World.h"

namespace KestrumCoroutine {

class KrumCoroutine;

// The shared host of every keyed routine, on a "_CoroutineWorker" object that survives scene loads.
// It also lists the running keys for inspection.
class CoroutineWorker : public engine::Component {
public:
    std::vector<std::string> ActiveCoroutines;

    static CoroutineWorker* Instance();

    void OnCreate() override;
    void OnCoroutineStarted(KrumCoroutine& handle);
    void OnCoroutineFinished(KrumCoroutine& handle, bool stopped);

private:
    static inline engine::Ref<CoroutineWorker> _instance;
};

}  // namespace KestrumCoroutine
