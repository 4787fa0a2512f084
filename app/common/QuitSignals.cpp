#include "app/common/QuitSignals.h"

#include <signal.h>

#include <atomic>
#include <initializer_list>

namespace app {

namespace {

// Atomic rather than volatile: the start thread reads it too. Lock-free, so safe in a handler.
std::atomic<int> g_quitSignal{0};
static_assert(std::atomic<int>::is_always_lock_free);

extern "C" void OnQuitSignal(int) { g_quitSignal.store(1, std::memory_order_relaxed); }

}  // namespace

void QuitSignals::Install() {
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    // Restarted calls: a signal in the middle of a save's file I/O must not fail that save. The
    // second signal of a kind ends the process at once, for a quit that hangs.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
}

bool QuitSignals::Received() { return g_quitSignal.load(std::memory_order_relaxed) != 0; }

void QuitSignals::Reset() { g_quitSignal.store(0, std::memory_order_relaxed); }

}  // namespace app
