/*
 * Turns one analytics event into a line of JSON and back; parsing yields null for malformed text
 * or wrongly typed fields.
 */
#include "engine/services/AnalyticsEvent.h"

#include <nlohmann/json.hpp>

namespace engine {

std::string AnalyticsEvent::ToJson() const {
    // The ordered variant keeps insertion order, so "event" leads each line.
    nlohmann::ordered_json j;
    j["event"] = name;
    if (level) j["level"] = *level;
    j["t"] = time;
    return j.dump();
}

std::optional<AnalyticsEvent> AnalyticsEvent::FromJson(std::string_view line) {
    const auto j = nlohmann::json::parse(line, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    const auto ev = j.find("event");
    const auto t = j.find("t");
    if (ev == j.end() || !ev->is_string() || t == j.end() || !t->is_number()) return std::nullopt;
    AnalyticsEvent e;
    e.name = ev->get<std::string>();
    e.time = t->get<double>();
    if (const auto lv = j.find("level"); lv != j.end()) {
        // A level of 3.5 or "3" rejects the whole line, not just the level.
        if (!lv->is_number_integer()) return std::nullopt;
        e.level = lv->get<int>();
    }
    return e;
}

}  // namespace engine
