#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class World;
}

namespace app {

// Pointer events from a JSON list, fed to the world's event system at their frames:
//   [{"frame": 30, "kind": "down", "x": 540, "y": 600}, {"frame": 31, "kind": "move", ...}, ...]
// Screen pixels, origin bottom left. "frame" is the world's frame number (the first frame stepped
// is 1), the same number the event trace writes. One pointer (id 0).
class ScriptedInput {
public:
    enum class Kind { Down, Move, Up };
    struct Entry {
        long frame = 0;
        Kind kind = Kind::Down;
        engine::Vec2 position{0, 0};
    };

    static constexpr std::size_t kMaxEntries = 1'000'000;
    static constexpr std::size_t kMaxFileBytes = 64u << 20;

    // Null with the reason in `error`, naming the file and the entry.
    static std::optional<ScriptedInput> Load(const std::string& path, std::string& error);
    // The same from text; `name` stands for the file in messages.
    static std::optional<ScriptedInput> Parse(std::string_view text, const std::string& name, std::string& error);

    // Call before each Step: queues the events of the frame about to run (and any of earlier
    // frames not fed yet).
    void Feed(engine::World& world);

    const std::vector<Entry>& Entries() const { return _entries; }
    bool Finished() const { return _next >= _entries.size(); }

private:
    std::vector<Entry> _entries;  // by frame, in file order within a frame
    std::size_t _next = 0;
};

}  // namespace app
