#pragma once

#include <string>
#include <vector>

#include "engine/core/World.h"

namespace coretest {

// One ordered list of what happened, shared by the helpers of a test.
inline std::vector<std::string>& Trace() {
    static std::vector<std::string> trace;
    return trace;
}

inline void Note(const std::string& line) { Trace().push_back(line); }

using Lines = std::vector<std::string>;

// Notes every lifecycle hook as "label:Hook".
class Recorder : public engine::Component {
public:
    explicit Recorder(std::string label = "R") : _label(std::move(label)) {}
    void OnCreate() override { Note(_label + ":Create"); }
    void OnEnabled() override { Note(_label + ":Enabled"); }
    void OnFirstFrame() override { Note(_label + ":First"); }
    void OnFrame() override { Note(_label + ":Frame"); }
    void OnLateFrame() override { Note(_label + ":Late"); }
    void OnDisabled() override { Note(_label + ":Disabled"); }
    void OnDestroyed() override { Note(_label + ":Destroyed"); }
    void OnAppQuit() override { Note(_label + ":Quit"); }
    void OnAppPause(bool paused) override { Note(_label + (paused ? ":Pause" : ":Resume")); }
    const std::string& Label() const { return _label; }

private:
    std::string _label;
};

// Takes everything noted so far and starts afresh.
inline Lines Take() {
    Lines out;
    out.swap(Trace());
    return out;
}

}  // namespace coretest
