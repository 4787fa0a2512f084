/*
 * Records analytics events to a file of one JSON object per line, to a bounded history in memory
 * and to EventReported listeners. SetDataFolder chooses the file; without one, events still reach
 * the history and the listeners. ReadFile reads such a file back.
 */
#include "engine/services/Analytics.h"

#include <chrono>

#include <fmt/format.h>

namespace engine {

Analytics::Analytics(World& world) : WorldSystem(world) { SetTimeSource(nullptr); }

void Analytics::SetTimeSource(TimeSource source) {
    if (source) {
        _now = std::move(source);
        return;
    }
    // An empty source brings back the system clock, in seconds since its epoch with fractions. The
    // constructor relies on this to make _now callable from the start.
    _now = [] {
        using namespace std::chrono;
        return duration<double>(system_clock::now().time_since_epoch()).count();
    };
}

void Analytics::SetDataFolder(const std::filesystem::path& folder) {
    _out.close();
    _out.clear();
    _warned = false;
    _path.clear();
    if (folder.empty()) return;
    _path = folder / kFileName;
    std::error_code ec;
    // The error code isn't looked at, since a folder that can't be made shows up as a failed open
    // below. Append mode keeps the events of earlier runs.
    std::filesystem::create_directories(folder, ec);
    _out.open(_path, std::ios::app | std::ios::binary);
    if (!_out) {
        Log::Warning(fmt::format("Analytics: cannot open {} for writing; events are not saved", _path.string()));
        _warned = true;
    }
}

void Analytics::Report(const char* name, std::optional<int> level) {
    AnalyticsEvent e;
    e.name = name;
    e.level = level;
    World::Guard(nullptr, "analytics clock", [&] { e.time = _now(); });
    if (_out.is_open()) {
        // One flushed line per event, so a crash loses at most the line being written.
        _out << e.ToJson() << '\n';
        _out.flush();
        // A failed stream ignores further writes until SetDataFolder clears it, so one warning
        // covers all the events lost after it.
        if (!_out && !_warned) {
            Log::Warning(fmt::format("Analytics: writing {} failed; events are not saved", _path.string()));
            _warned = true;
        }
    }
    // The oldest event makes room before the new one goes in, while _reported goes on counting.
    // Listeners run last and find the event already recorded.
    if (_recorded.size() >= kHistory) _recorded.pop_front();
    _recorded.push_back(e);
    ++_reported;
    EventReported.Raise(e);
}

std::vector<AnalyticsEvent> Analytics::ReadFile(const std::filesystem::path& path) {
    std::vector<AnalyticsEvent> out;
    std::ifstream in(path, std::ios::binary);
    if (!in) return out;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Blank lines are counted too, so the number in the warning matches the line in the file.
        // A line that can't be read is skipped and the rest still load.
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        if (auto e = AnalyticsEvent::FromJson(line)) out.push_back(std::move(*e));
        else Log::Warning(fmt::format("{}: line {}: not an analytics event", path.string(), number));
    }
    return out;
}

}  // namespace engine
