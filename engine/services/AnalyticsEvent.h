#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// One reported event: its name ("main_menu_loaded", "gameplay_started", "level_started",
// "level_completed"), the level where it has one, and when (seconds since the Unix epoch).
struct AnalyticsEvent {
    std::string name;
    std::optional<int> level;
    double time = 0;

    // One line of JSON, without the newline: {"event":"level_started","level":3,"t":...}.
    std::string ToJson() const;
    // Null for a line that is not such an object.
    static std::optional<AnalyticsEvent> FromJson(std::string_view line);

    friend bool operator==(const AnalyticsEvent&, const AnalyticsEvent&) = default;
};

}  // namespace engine
