/*
 * Loads a script of pointer events and plays it into the world. Load reads the file up to a size
 * limit and hands the text to Parse, which checks every entry and sorts them by frame; one bad
 * entry rejects the whole script. Feed then walks the sorted list with the cursor _next, which
 * only moves forward, so each entry is sent once.
 */
#include "app/headless/ScriptedInput.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/input/EventSystem.h"

namespace app {

namespace {

bool ReadNumber(const nlohmann::json& j, const char* key, double& out, std::string& why) {
    auto it = j.find(key);
    if (it == j.end()) {
        why = fmt::format("\"{}\" is missing", key);
        return false;
    }
    if (!it->is_number()) {
        why = fmt::format("\"{}\" must be a number", key);
        return false;
    }
    out = it->get<double>();
    // This must come before the range check: comparisons with NaN are false, so NaN would pass it.
    if (!std::isfinite(out)) {
        why = fmt::format("\"{}\" must be finite", key);
        return false;
    }
    // A double beyond the float range has no float to become (the conversion is undefined).
    constexpr double kMax = std::numeric_limits<float>::max();
    // For example, 1e39 is a valid double but is refused, as the largest float is about 3.4e38.
    if (out < -kMax || out > kMax) {
        why = fmt::format("\"{}\" is {}, beyond the range of a float", key, out);
        return false;
    }
    return true;
}

}  // namespace

std::optional<ScriptedInput> ScriptedInput::Load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = fmt::format("{}: cannot be read", path);
        return std::nullopt;
    }
    std::string text;
    char buffer[1 << 16];
    // The last, partial read fails but still delivers bytes, hence the gcount test. A file of
    // 70000 bytes comes as 65536, then 4464, then nothing, which ends the loop.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
        // Checked after each chunk, so an oversized file is given up at most one buffer past the
        // limit.
        if (text.size() > kMaxFileBytes) {
            error = fmt::format("{}: larger than {} bytes", path, kMaxFileBytes);
            return std::nullopt;
        }
    }
    return Parse(text, path, error);
}

std::optional<ScriptedInput> ScriptedInput::Parse(std::string_view text, const std::string& name, std::string& error) {
    // With exceptions turned off, bad JSON gives a discarded value instead of throwing.
    nlohmann::json doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded()) {
        error = fmt::format("{}: not valid JSON", name);
        return std::nullopt;
    }
    if (!doc.is_array()) {
        error = fmt::format("{}: expected a list of pointer events", name);
        return std::nullopt;
    }
    if (doc.size() > kMaxEntries) {
        error = fmt::format("{}: more than {} entries", name, kMaxEntries);
        return std::nullopt;
    }
    ScriptedInput script;
    script._entries.reserve(doc.size());
    for (std::size_t i = 0; i < doc.size(); ++i) {
        const nlohmann::json& j = doc[i];
        // The index in the message counts from 0 in file order, because sorting happens only after
        // all entries are read.
        auto fail = [&](const std::string& why) {
            error = fmt::format("{}: entry {}: {}", name, i, why);
            return std::nullopt;
        };
        if (!j.is_object()) return fail("expected an object");
        // Unknown fields are refused so that a misspelt name is reported instead of ignored.
        for (const auto& [key, value] : j.items())
            if (key != "frame" && key != "kind" && key != "x" && key != "y")
                return fail(fmt::format("unknown field \"{}\"", key));
        Entry e;
        auto frame = j.find("frame");
        if (frame == j.end()) return fail("\"frame\" is missing");
        // Judged by how the number is written: 30 is accepted, 30.0 is not.
        if (!frame->is_number_integer()) return fail("\"frame\" must be a whole number");
        const auto f = frame->get<long long>();
        // The upper bound matters where long is narrower than long long, as the cast below would
        // otherwise change the value.
        if (f < 1 || f > std::numeric_limits<long>::max()) return fail("\"frame\" must be 1 or more");
        e.frame = static_cast<long>(f);
        auto kind = j.find("kind");
        if (kind == j.end()) return fail("\"kind\" is missing");
        // A kind that is not a string ends in the same message as an unknown word.
        const std::string k = kind->is_string() ? kind->get<std::string>() : std::string();
        if (k == "down") e.kind = Kind::Down;
        else if (k == "move") e.kind = Kind::Move;
        else if (k == "up") e.kind = Kind::Up;
        else return fail("\"kind\" must be \"down\", \"move\" or \"up\"");
        double x = 0, y = 0;
        std::string why;
        if (!ReadNumber(j, "x", x, why) || !ReadNumber(j, "y", y, why)) return fail(why);
        e.position = {static_cast<float>(x), static_cast<float>(y)};
        script._entries.push_back(e);
    }
    // The sort has to be stable: a "down" and an "up" in the same frame must keep their file
    // order, or the release could come before the press.
    std::stable_sort(script._entries.begin(), script._entries.end(),
                     [](const Entry& a, const Entry& b) { return a.frame < b.frame; });
    return script;
}

void ScriptedInput::Feed(engine::World& world) {
    // FrameCount is the last frame stepped, so the one about to run is one more: before the first
    // step, 0 gives 1.
    const long upcoming = static_cast<long>(world.GetTime().FrameCount()) + 1;
    if (_next >= _entries.size() || _entries[_next].frame > upcoming) return;
    auto& events = world.GetSystem<engine::EventSystem>();
    // With entries at frames 30, 30 and 31 and frame 30 upcoming, two are sent and _next stops at
    // the third.
    for (; _next < _entries.size() && _entries[_next].frame <= upcoming; ++_next) {
        const Entry& e = _entries[_next];
        switch (e.kind) {
            case Kind::Down: events.PointerDown(0, e.position); break;
            case Kind::Move: events.PointerMove(0, e.position); break;
            case Kind::Up: events.PointerUp(0, e.position); break;
        }
    }
}

}  // namespace app
