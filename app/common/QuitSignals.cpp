#include "app/common/QuitSignals.h"

#include <signal.h>

#include <initializer_list>

namespace app {

namespace {

volatile sig_atomic_t g_quitSignal = 0;

extern "C" void OnQuitSignal(int) { g_quitSignal = 1; }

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

bool QuitSignals::Received() { return g_quitSignal != 0; }

void QuitSignals::Reset() { g_quitSignal = 0; }

}  // namespace app
