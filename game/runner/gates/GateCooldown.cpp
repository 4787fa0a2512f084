/*
 * Holds one static flag for all gates and a countdown routine that clears it. The flag is trusted
 * only while its host still runs the countdown, so each query also tidies up after a routine that
 * was lost.
 */
#include "game/runner/gates/GateCooldown.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

bool GateCooldown::IsCooldownActive() {
    if (!_isCooldownActive) return false;
    KestrumCoroutine::CoroutineStarter* host = _host.Get();
    if (!host || !host->IsRunning(_countDown)) {
        _isCooldownActive = false;
        _host.Reset();
        _countDown = {};
    }
    return _isCooldownActive;
}

void GateCooldown::StartCooldown() {
    KestrumCoroutine::CoroutineStarter* host = KestrumCoroutine::CoroutineStarter::instance();
    if (!host) {
        engine::Log::Warning("GateCooldown: no routine host (the application is quitting); no cooldown");
        return;
    }
    // The old countdown is stopped on the host that started it, before its handle is overwritten;
    // left running, it would clear the flag too early for the new one.
    if (KestrumCoroutine::CoroutineStarter* previous = _host.Get()) previous->InvokeStopCoroutine(_countDown);
    _host = host;
    // The first step runs inside this call and sets the flag.
    _countDown = host->InvokeStartCoroutine(CountDown(&host->GetWorld()));
}

void GateCooldown::ResetForTests() {
    if (KestrumCoroutine::CoroutineStarter* host = _host.Get()) host->InvokeStopCoroutine(_countDown);
    _host.Reset();
    _countDown = {};
    _isCooldownActive = false;
}

engine::Routine GateCooldown::CountDown(engine::World* world) {
    // Summed in double: sixty float steps of 1/60 fall just short of one second.
    double elapsed = 0;
    _isCooldownActive = true;
    while (elapsed < cooldown) {
        // The starting frame counts as well: with frames of 0.25 seconds the fourth step reaches
        // 1, and the flag clears when that frame ends.
        elapsed += world->GetTime().DeltaTime();
        co_yield _waitForEndOfFrame;
    }
    _isCooldownActive = false;
}
