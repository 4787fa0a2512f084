#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel : int { Info = 0, Warning = 1, Error = 2, Exception = 3 };

std::string_view ToString(LogLevel level);

// Where log lines go. The default sink writes to stderr; tests install a MemoryLogSink.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, std::string_view text) = 0;
};

class StderrLogSink final : public LogSink {
public:
    void Write(LogLevel level, std::string_view text) override;
};

class MemoryLogSink final : public LogSink {
public:
    struct Entry {
        LogLevel level;
        std::string text;
    };

    void Write(LogLevel level, std::string_view text) override;
    const std::vector<Entry>& Entries() const { return _entries; }
    // True when some line of the level holds the fragment.
    bool Contains(LogLevel level, std::string_view fragment) const;
    int Count(LogLevel level) const;
    void Clear() { _entries.clear(); }

private:
    std::vector<Entry> _entries;
};

// The engine's log channels.
class Log {
public:
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Exception(std::string_view text) { Write(LogLevel::Exception, text); }
    static void Write(LogLevel level, std::string_view text);

    // Null restores the stderr sink. Returns the sink that was installed before.
    static LogSink* SetSink(LogSink* sink);
    // The calling thread's own sink, ahead of the shared one (null: none). Work off the main
    // thread keeps its lines here and hands them back, so the log's order never depends on timing.
    static LogSink* SetThreadSink(LogSink* sink);
    static LogSink& Sink();
};

// Installs a memory sink for the lifetime of the scope (tests).
class ScopedLogCapture {
public:
    ScopedLogCapture() : _previous(Log::SetSink(&_sink)) {}
    ~ScopedLogCapture() { Log::SetSink(_previous); }
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;
    MemoryLogSink& Sink() { return _sink; }
    MemoryLogSink* operator->() { return &_sink; }

private:
    MemoryLogSink _sink;
    LogSink* _previous;
};

}  // namespace engine
