#pragma once

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/World.h"
#include "engine/services/AnalyticsEvent.h"

namespace engine {

// The game's analytics: four events, appended as JSON lines to analytics.jsonl in the user's
// data folder (set by the app; no file until then), raised on EventReported for tracing, and the
// latest of them kept in memory for tests. The file is the record: memory holds a bounded window,
// so a long session does not grow. Nothing goes over the network. A file that cannot be written
// is reported once and the events are still recorded and raised.
class Analytics final : public WorldSystem {
public:
    static constexpr const char* kFileName = "analytics.jsonl";
    static constexpr std::size_t kHistory = 256;
    using TimeSource = std::function<double()>;

    explicit Analytics(World& world);

    void OnPhase(FramePhase) override {}
    std::uint32_t Phases() const override { return 0; }

    void MainMenuLoaded() { Report("main_menu_loaded"); }
    void GameplayStarted() { Report("gameplay_started"); }
    void LevelStarted(int level) { Report("level_started", level); }
    void LevelCompleted() { Report("level_completed"); }

    // Creates the folder when needed; an empty path stops writing.
    void SetDataFolder(const std::filesystem::path& folder);
    const std::filesystem::path& FilePath() const { return _path; }
    // Seconds since the Unix epoch by default; tests fix it.
    void SetTimeSource(TimeSource source);

    // The latest events, oldest first, at most kHistory.
    const std::deque<AnalyticsEvent>& Recorded() const { return _recorded; }
    // Every event reported since the start (or the last ClearRecorded).
    std::size_t ReportedCount() const { return _reported; }
    void ClearRecorded() {
        _recorded.clear();
        _reported = 0;
    }

    Event<const AnalyticsEvent&> EventReported;

    // Every well-formed line of an analytics file; malformed lines are skipped with a warning
    // naming the file and the line.
    static std::vector<AnalyticsEvent> ReadFile(const std::filesystem::path& path);

private:
    void Report(const char* name, std::optional<int> level = std::nullopt);

    std::filesystem::path _path;
    std::ofstream _out;
    bool _warned = false;
    TimeSource _now;
    std::deque<AnalyticsEvent> _recorded;
    std::size_t _reported = 0;
};

}  // namespace engine
