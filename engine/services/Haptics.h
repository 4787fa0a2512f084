#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/World.h"

namespace engine {

// The preset vibration patterns of phone haptics libraries.
enum class HapticPattern : int {
    Selection = 0,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    RigidImpact,
    SoftImpact,
};
inline constexpr int kHapticPatternCount = 9;

std::string_view ToString(HapticPattern pattern);

// Plays preset patterns. There is no vibration motor on desktop or headless, so this records
// what was played (a count per pattern and the most recent plays) and raises Played, which a
// platform player can follow.
class Haptics final : public WorldSystem {
public:
    static constexpr std::size_t kHistory = 256;

    struct PlayRecord {
        HapticPattern pattern;
        std::int64_t frame;
    };
    // The most recent plays in a ring of fixed size: recording one makes no heap allocation.
    class PlayHistory {
    public:
        std::size_t size() const { return _size; }
        bool empty() const { return _size == 0; }
        const PlayRecord& operator[](std::size_t i) const { return _items[(_first + i) % kHistory]; }
        void push_back(const PlayRecord& r) {
            if (_size < kHistory) {
                _items[(_first + _size) % kHistory] = r;
                ++_size;
            } else {
                _items[_first] = r;
                _first = (_first + 1) % kHistory;
            }
        }
        void clear() {
            _first = 0;
            _size = 0;
        }

    private:
        std::array<PlayRecord, kHistory> _items{};
        std::size_t _first = 0;
        std::size_t _size = 0;
    };

    explicit Haptics(World& world) : WorldSystem(world) {}

    void OnPhase(FramePhase) override {}
    std::uint32_t Phases() const override { return 0; }

    void PlayPreset(HapticPattern pattern);
    // Switched off (a player setting), nothing plays and nothing is recorded.
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool on) { _enabled = on; }

    int Count(HapticPattern pattern) const;
    int TotalCount() const { return _total; }
    // The latest plays, oldest first, at most kHistory.
    const PlayHistory& History() const { return _history; }
    void ClearRecorded();

    Event<HapticPattern> Played;

private:
    bool _enabled = true;
    std::array<int, kHapticPatternCount> _counts{};
    int _total = 0;
    PlayHistory _history;
};

}  // namespace engine
