/*
 * Steps a world around one recording component and checks the exact order of its lifecycle hooks
 * in a trace shared at file scope.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"

namespace {

std::vector<std::string> g_trace;

class Recorder : public engine::Component {
public:
    void OnCreate() override { g_trace.push_back("create"); }
    void OnEnabled() override { g_trace.push_back("enabled"); }
    void OnFirstFrame() override { g_trace.push_back("first"); }
    void OnFrame() override { g_trace.push_back("frame"); }
    void OnDisabled() override { g_trace.push_back("disabled"); }
    void OnDestroyed() override { g_trace.push_back("destroyed"); }
};

TEST(WorldSmoke, LifecycleOfOneComponent) {
    g_trace.clear();
    engine::World world;
    engine::Object* o = world.CreateObject("A");
    o->AddComponent<Recorder>();
    world.Step();
    // Destruction is deferred: the next Step still delivers one more frame before disabled and
    // destroyed, hence two frames in the expected trace.
    o->Destroy();
    world.Step();
    EXPECT_EQ(g_trace, (std::vector<std::string>{"create", "enabled", "first", "frame", "frame", "disabled", "destroyed"}));
}

}  // namespace
