/*
 * Splits the debug options into those for the start and those tied to a frame, and passes their
 * text to the world's debug console. SetCommands fills both lists; RunAtStart goes through the
 * first, OnPhase moves the _next cursor along the second, and Finish reports what the cursor never
 * reached. A failure sets _failed, which stops OnPhase and makes Finish return false.
 */
#include "app/common/DebugCommandRunner.h"

#include <algorithm>
#include <cstdio>

#include "engine/services/DebugConsole.h"

namespace app {

namespace {
std::string Label(const DebugCommand& c) {
    return c.frame > 0 ? std::to_string(c.frame) + ":" + c.command : c.command;
}
}  // namespace

void DebugCommandRunner::SetCommands(const std::vector<DebugCommand>& commands) {
    _atStart.clear();
    _timed.clear();
    _next = 0;
    for (const DebugCommand& c : commands) (c.frame > 0 ? _timed : _atStart).push_back(c);
    std::stable_sort(_timed.begin(), _timed.end(),
                     [](const DebugCommand& a, const DebugCommand& b) { return a.frame < b.frame; });
}

bool DebugCommandRunner::Run(const DebugCommand& command) {
    const auto result = GetWorld().GetSystem<engine::DebugConsole>().Run(command.command);
    std::fprintf(result.ok ? stdout : stderr, "debug %s: %s\n", Label(command).c_str(), result.message.c_str());
    std::fflush(result.ok ? stdout : stderr);
    if (!result.ok) _failed = true;
    return result.ok;
}

bool DebugCommandRunner::RunAtStart() {
    for (const DebugCommand& c : _atStart)
        if (!Run(c)) return false;
    return true;
}

void DebugCommandRunner::OnPhase(engine::FramePhase) {
    if (_failed) return;
    const long frame = static_cast<long>(GetWorld().GetTime().FrameCount());
    // With commands for frames 3, 3 and 7 and the count at 3, both of the first two run and _next
    // stops at 2.
    while (_next < _timed.size() && _timed[_next].frame <= frame) {
        // The cursor moves on before the result is known, so Finish does not also report a failed
        // command as not run.
        if (!Run(_timed[_next++])) {
            GetWorld().Quit();
            return;
        }
    }
}

bool DebugCommandRunner::Finish() {
    const long last = static_cast<long>(GetWorld().GetTime().FrameCount());
    for (std::size_t i = _next; i < _timed.size(); ++i) {
        std::fprintf(stderr, "debug %s: not run, the run ended after frame %ld\n", Label(_timed[i]).c_str(), last);
        _failed = true;
    }
    _next = _timed.size();
    return !_failed;
}

}  // namespace app
