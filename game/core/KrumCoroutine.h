#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"

namespace KestrumCoroutine {

// The handle of one registered routine: wraps it so that it can be paused, resumed and stopped,
// and reports its end once through Finished and the completion callback.
class KrumCoroutine : public std::enable_shared_from_this<KrumCoroutine> {
public:
    engine::Event<KrumCoroutine&, bool> Finished;
    std::function<void(bool)> Callback;
    std::optional<std::string> Key;

    KrumCoroutine(std::string key, engine::Routine routine, std::function<void(bool)> callback);
    KrumCoroutine(engine::Routine routine, std::function<void(bool)> callback);

    bool Running() const { return _running; }
    bool Paused() const { return _paused; }
    bool Stopped() const { return _stopped; }

    // Starts the wrapper on the shared host; nothing of the routine runs before the next frame.
    // False when there is no live host to run it.
    bool Start();
    void Stop() {
        _stopped = true;
        _running = false;
    }
    void Pause() { _paused = true; }
    void Resume() { _paused = false; }

private:
    static engine::Routine CallWrapper(std::shared_ptr<KrumCoroutine> self);

    engine::Routine _iEnumerator;
    bool _running = false;
    bool _paused = false;
    bool _stopped = false;
};

}  // namespace KestrumCoroutine
