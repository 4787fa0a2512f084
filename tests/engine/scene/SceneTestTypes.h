/*
 * Supplies the component, record and asset types that the scene tests store and load, with the
 * helpers around them. Each stored type lists its fields in one Fields template, which names them
 * for whatever archive visits it, and load and create callbacks leave lines in one shared trace.
 * RegisterTypes must run before data naming these types is read, and TempDataFolder must be alive
 * while assets and templates are looked up by name. Two further helpers compare the engine's JSON
 * parser with the library's, tree against tree and message against message.
 */
#pragma once

#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/scene/Assets.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/DataFolder.h"
#include "engine/scene/Json.h"
#include "engine/scene/RecordKinds.h"
#include "engine/scene/Resources.h"

namespace SceneTests {

// The gap between 0 and 5 lets a test use a number such as 2, which fits the underlying type but
// is no listed value.
enum class Mood : int { Calm = 0, Angry = 5 };
inline constexpr engine::EnumName<Mood> kMoodNames[] = {{Mood::Calm, "Calm"}, {Mood::Angry, "Angry"}};
// Found through the namespace of its argument; the argument's value is not used, it only selects
// the overload for Mood.
constexpr std::span<const engine::EnumName<Mood>> EnumNames(Mood) { return kMoodNames; }

enum class Level : std::uint8_t { Low = 0, High = 1 };  // no names: numbers only

// Storage callbacks in call order, for all test types.
inline std::vector<std::string>& Trace() {
    // A static inside an inline function is one object for the whole program, so callbacks and
    // tests see the same list. It grows until a test clears it.
    static std::vector<std::string> trace;
    return trace;
}

struct Stats {
    int hp = 10;
    float speed = 1.5f;
    std::vector<std::string> tags;
    // Left out of Fields, so it is never stored and counts the OnAfterLoad calls of this instance
    // alone.
    int loads = 0;

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("hp", hp);
        ar.Field("speed", speed);
        ar.Field("tags", tags);
    }
    void OnBeforeSave() { Trace().push_back("save Stats " + std::to_string(hp)); }
    void OnAfterLoad() {
        ++loads;
        Trace().push_back("load Stats " + std::to_string(hp));
    }
};

// Base of the records held through unique_ptr. The virtual destructor is needed to delete derived
// steps through a Step pointer, and it makes the class polymorphic, which dynamic_cast requires.
struct Step {
    virtual ~Step() = default;
    int order = 0;
    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("order", order);
    }
};
struct WaitStep : Step {
    float seconds = 1;
    template <class Archive>
    void Fields(Archive& ar) {
        // Member templates can't be virtual, so the derived version has to call the base one
        // itself; without this line order would not be stored.
        Step::Fields(ar);
        ar.Field("seconds", seconds);
    }
};
struct TapStep : Step {
    std::string target;
    template <class Archive>
    void Fields(Archive& ar) {
        Step::Fields(ar);
        ar.Field("target", target);
    }
};

struct TuningSO {
    // Differs from the 7 in the fixture's Tuning.json, so a test can tell a value that was read
    // from the default.
    int coins = 3;
    engine::Color color = engine::Color::White();
    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("coins", coins);
        ar.Field("color", color);
    }
};
struct OtherSO {
    int x = 0;
    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("x", x);
    }
};

// Has one field for each kind the storage handles: numbers, text, enums, vectors, nested records,
// lists, references, assets, templates and owned polymorphic steps. A new kind needs a member here
// and a line in Fields, or the round trip test won't cover it.
class Mover : public engine::Component {
public:
    bool on = false;
    int count = 0;
    std::int64_t big = 0;
    float speed = 1;
    double precise = 0;
    std::string label = "none";
    Mood mood = Mood::Calm;
    Level level = Level::Low;
    engine::Vec2 v2{0};
    engine::Vec3 v3{0};
    engine::Vec4 v4{0};
    // The constructor takes w first, so this is the identity rotation.
    engine::Quat turn{1, 0, 0, 0};
    engine::Color tint = engine::Color::White();
    std::vector<int> values;
    std::vector<std::string> keys;
    Stats stats;
    std::vector<Stats> statsList;
    engine::Ref<engine::Object> target;
    engine::Ref<Mover> buddy;
    std::vector<engine::Ref<engine::Object>> links;
    engine::AssetRef<TuningSO> tuning;
    engine::TemplateRef spawn;
    std::vector<std::unique_ptr<Step>> steps;

    // What the references held when OnCreate ran.
    bool buddyAtCreate = false;

    template <class Archive>
    void Fields(Archive& ar) {
        // The names are the JSON keys that the test data and the expected error paths spell out;
        // changing one means changing those as well.
        ar.Field("on", on);
        ar.Field("count", count);
        ar.Field("big", big);
        ar.Field("speed", speed);
        ar.Field("precise", precise);
        ar.Field("label", label);
        ar.Field("mood", mood);
        ar.Field("level", level);
        ar.Field("v2", v2);
        ar.Field("v3", v3);
        ar.Field("v4", v4);
        ar.Field("turn", turn);
        ar.Field("tint", tint);
        ar.Field("values", values);
        ar.Field("keys", keys);
        ar.Field("stats", stats);
        ar.Field("statsList", statsList);
        ar.Field("target", target);
        ar.Field("buddy", buddy);
        ar.Field("links", links);
        ar.Field("tuning", tuning);
        ar.Field("spawn", spawn);
        ar.Field("steps", steps);
    }
    // Uses GetObject, so it relies on the component already being attached when loading ends.
    void OnAfterLoad() { Trace().push_back("load Mover " + GetObject().Name()); }

    void OnCreate() override {
        // Captures the link at this moment, since a check made after instantiation couldn't tell
        // whether it was set before or after OnCreate.
        buddyAtCreate = static_cast<bool>(buddy);
        Trace().push_back("create " + GetObject().Name());
    }
    void OnFirstFrame() override { Trace().push_back("first " + GetObject().Name()); }
};

// A second component, and two classes sharing a bare name in different namespaces.
class Marker : public engine::Component {
public:
    // Refers to a component rather than an object, so an object's id must be resolved to the Mover
    // on it, and the id of a Marker must be refused.
    engine::Ref<Mover> mover;
    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("mover", mover);
    }
};
namespace A {
class Twin : public engine::Component {};
}  // namespace A
namespace B {
class Twin : public engine::Component {};
}  // namespace B

// Called before each test, so every call after the first in a process registers the same types
// again.
inline void RegisterTypes() {
    engine::ComponentRegistry::Register<Mover>();
    engine::ComponentRegistry::Register<Marker>();
    engine::ComponentRegistry::Register<A::Twin>();
    engine::ComponentRegistry::Register<B::Twin>();
    engine::RecordKinds::Register<Step, WaitStep>();
    engine::RecordKinds::Register<Step, TapStep>();
    engine::Assets::Register<TuningSO>();
    engine::Assets::Register<OtherSO>();
}

inline void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    // Truncating lets a test replace a file it wrote before. The stream closes when the function
    // returns, so the text can be read straight afterwards.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
}

// A throwaway data folder, made the engine's data folder for the test's lifetime.
class TempDataFolder {
public:
    TempDataFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "monling-scene-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs a writable string, and it
        // creates the folder under that unique name.
        if (mkdtemp(pattern.data()) != nullptr) _path = pattern;
        std::filesystem::create_directories(_path / "Resources");
        engine::DataFolder::Set(_path);
    }
    ~TempDataFolder() {
        engine::DataFolder::Reset();
        // With an error code remove_all reports failure instead of throwing, and an exception
        // leaving a destructor would end the program.
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    // A copy would delete the folder in its own destructor while the first owner still uses it.
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    void Write(const std::string& relative, const std::string& text) const { WriteFile(_path / relative, text); }

private:
    std::filesystem::path _path;
};

// Same type and value at every node, keys in the same order, floats bit for bit (the library's
// == takes 1 for 1.0 and -0.0 for 0.0).
inline bool SameTree(const engine::OrderedJson& a, const engine::OrderedJson& b) {
    // Integers and floats have different types in the library, so 1 and 1.0 already part here.
    if (a.type() != b.type()) return false;
    switch (a.type()) {
        case engine::OrderedJson::value_t::object: {
            // Equal sizes let the loop move both iterators while testing only one against its end.
            if (a.size() != b.size()) return false;
            for (auto i = a.begin(), k = b.begin(); i != a.end(); ++i, ++k)
                if (i.key() != k.key() || !SameTree(i.value(), k.value())) return false;
            return true;
        }
        case engine::OrderedJson::value_t::array:
            if (a.size() != b.size()) return false;
            for (std::size_t i = 0; i < a.size(); ++i)
                if (!SameTree(a[i], b[i])) return false;
            return true;
        case engine::OrderedJson::value_t::number_float: {
            const double x = a.get<double>(), y = b.get<double>();
            // 0.0 and -0.0 compare equal as numbers but differ in the sign bit, which a comparison
            // of bytes sees.
            return std::memcmp(&x, &y, sizeof x) == 0;
        }
        default: return a == b;
    }
}

// Json::Parse must give what the library's own reader gives: the same tree, or its message.
inline ::testing::AssertionResult ReadsAsTheLibrary(const std::string& text, const engine::Json::Limits& limits = {}) {
    // Stays empty when the library throws, which marks the text as one that both parsers must
    // refuse.
    std::optional<engine::OrderedJson> expected;
    std::string expectedError;
    try {
        expected = engine::OrderedJson::parse(text);
    } catch (const std::exception& e) {
        // "doc" has to match the name passed to Json::Parse below, because the messages are
        // compared whole.
        expectedError = std::string("doc: malformed JSON: ") + e.what();
    }
    std::string error;
    auto got = engine::Json::Parse(text, "doc", limits, error);
    if (expected && got && SameTree(*expected, *got)) return ::testing::AssertionSuccess();
    // Both must refuse with the same message. If one reads the text and the other doesn't, for
    // instance because of limits, the result is a failure.
    if (!expected && !got && error == expectedError) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "text: " << text.substr(0, 200) << "\n  library: "
                                         << (expected ? expected->dump().substr(0, 200) : expectedError)
                                         << "\n  ours: " << (got ? got->dump().substr(0, 200) : error);
}

}  // namespace SceneTests
