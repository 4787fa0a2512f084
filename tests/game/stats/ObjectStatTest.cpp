/*
 * Tests ObjectStat, which keeps a model object and its JSON text in step. Setting a model or a
 * text replaces both, marks the stat dirty and raises Changed, unless the value equals the current
 * one. Edits inside the held model count once it raises its own event.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "game/stats/StructuredStats.h"

namespace {

using Plugins::QorvStats::Models::ObjectStat;

struct Progress : KestrumUtils::IObservableModel {
    int step = 0;
    engine::Event<> changed;
    engine::Event<>& PropertyChanged() override { return changed; }
    // Compares the step alone. Set uses equality to detect a change, so subscribers of the event
    // mustn't influence it.
    friend bool operator==(const Progress& a, const Progress& b) { return a.step == b.step; }
};
void to_json(nlohmann::json& j, const Progress& p) { j = nlohmann::json{{"step", p.step}}; }
// A text without "step" loads as 0.
void from_json(const nlohmann::json& j, Progress& p) { p.step = j.value("step", 0); }

std::unique_ptr<Progress> At(int step) {
    auto p = std::make_unique<Progress>();
    p->step = step;
    return p;
}

// A model that differs from the current one replaces it; only the held model's changes count.
TEST(ObjectStat, SetOfAModelReplacesTheModelAndItsText) {
    ObjectStat<Progress> stat(R"({"step":1})");
    int changed = 0;
    auto token = stat.Changed.Subscribe([&] { ++changed; });
    Progress* old = &stat.ObjectModel();

    EXPECT_FALSE(stat.Set(At(1))) << "equal to the current model";
    EXPECT_FALSE(stat.Set(std::unique_ptr<Progress>()));
    EXPECT_EQ(changed, 0);
    EXPECT_FALSE(stat.IsDirty());

    EXPECT_TRUE(stat.Set(At(4)));
    EXPECT_EQ(stat.ObjectModel().step, 4);
    EXPECT_EQ(stat.Current, R"({"step":4})");
    EXPECT_TRUE(stat.IsDirty());
    EXPECT_EQ(changed, 1);
    EXPECT_NE(&stat.ObjectModel(), old);

    // Writing the field goes unnoticed by the stat. Only the Raise on the next line refreshes the
    // text and the change count.
    stat.ObjectModel().step = 6;
    stat.ObjectModel().changed.Raise();
    EXPECT_EQ(stat.Current, R"({"step":6})");
    EXPECT_EQ(changed, 2);

    EXPECT_FALSE(stat.Set(std::string(R"({"step":6})")));
    EXPECT_TRUE(stat.Set(std::string(R"({"step":9})")));
    EXPECT_EQ(stat.ObjectModel().step, 9);
}

}  // namespace
