/*
 * Sends each log line to one shared sink, stderr unless another is installed. Log::Write picks the
 * sink and writes to it under one lock, and SetSink swaps the pointer under the same lock, so a
 * swap cannot land in the middle of another thread's line.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {

namespace {
StderrLogSink& DefaultSink() {
    static StderrLogSink sink;
    return sink;
}
// Not owned: whoever installs a sink keeps it alive until it is replaced.
LogSink* g_sink = nullptr;
// The window's start logs from two threads at once; a sink sees one line at a time.
std::recursive_mutex g_sinkMutex;
}  // namespace

std::string_view ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
        case LogLevel::Exception: return "exception";
    }
    return "log";
}

void StderrLogSink::Write(LogLevel level, std::string_view text) {
    // A string_view need not end in a zero byte, so the lengths are passed too.
    std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(ToString(level).size()), ToString(level).data(),
                 static_cast<int>(text.size()), text.data());
}

void MemoryLogSink::Write(LogLevel level, std::string_view text) { _entries.push_back({level, std::string(text)}); }

bool MemoryLogSink::Contains(LogLevel level, std::string_view fragment) const {
    for (const auto& e : _entries) {
        if (e.level == level && e.text.find(fragment) != std::string::npos) return true;
    }
    return false;
}

int MemoryLogSink::Count(LogLevel level) const {
    int n = 0;
    for (const auto& e : _entries) n += e.level == level ? 1 : 0;
    return n;
}

void Log::Write(LogLevel level, std::string_view text) {
    std::lock_guard lock(g_sinkMutex);
    // Sink() locks the mutex again on this thread, which is why it is recursive.
    Sink().Write(level, text);
}

LogSink* Log::SetSink(LogSink* sink) {
    std::lock_guard lock(g_sinkMutex);
    LogSink* previous = g_sink;
    g_sink = sink;
    return previous;
}

LogSink& Log::Sink() {
    std::lock_guard lock(g_sinkMutex);
    return g_sink ? *g_sink : DefaultSink();
}

}  // namespace engine
