/*
 * Feeds damaged JSON to the scene loader, the template reader and the record reader, and compares
 * the engine's parser with the JSON library on the same kind of input. Mutator turns a well-formed
 * seed text into a new document on each call, either by editing characters or by changing the
 * parsed tree. Its generator starts from a fixed number, so the sequence of documents repeats with
 * the same standard library, though the time limit decides how far a run gets along it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <random>

#include "SceneTestTypes.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Json.h"
#include "engine/scene/SceneLoader.h"

using namespace SceneTests;

namespace {

// The scene links across itself, so one edit can break references elsewhere: m1 names buddy m2,
// which is defined later in a child, and m2 names m1 back. big is 2^53 + 1, which a double cannot
// hold exactly.
const char* kSceneSeed = R"({"objects": [
  {"name": "Root", "id": "root", "tag": "Player", "layer": 3, "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [1, 1, 1]},
   "components": [{"type": "Mover", "id": "m1", "enabled": true, "fields": {
      "on": true, "count": 4, "big": 9007199254740993, "speed": 2.5, "precise": 0.25, "label": "x", "mood": "Angry", "level": 1,
      "v2": [1, 2], "v3": [1, 2, 3], "v4": [1, 2, 3, 4], "turn": [0, 0, 0, 1], "tint": {"r": 1, "g": 0, "b": 0.5, "a": 1},
      "values": [1, 2, 3], "keys": ["a", "b"], "stats": {"hp": 3, "speed": 1, "tags": ["t"]}, "statsList": [{"hp": 1}, {}],
      "target": "child", "buddy": "m2", "links": ["root", null], "tuning": "Tuning", "spawn": "Spawn",
      "steps": [{"type": "WaitStep", "fields": {"order": 1, "seconds": 2}}, {"type": "TapStep", "fields": {"target": "b"}}, null]}}],
   "children": [{"name": "Child", "id": "child", "active": false,
                 "components": [{"type": "Mover", "id": "m2", "fields": {"buddy": "m1"}}, {"type": "Marker", "fields": {"mover": "child"}}]}]},
  {"name": "Second", "persistent": false, "components": [{"type": "Marker", "fields": {"mover": "m1"}}]}
]})";

const char* kRecordSeed =
    R"({"Sequences":[{"Id":1,"IsCompleted":true,"ActiveStepIndex":2},{"Id":2,"IsCompleted":false,"ActiveStepIndex":-1}],"n":[1.5,-2,"s",null,{"k":[true]}]})";

struct Sequence {
    SceneTests::Level Id = SceneTests::Level::Low;
    bool IsCompleted = false;
    int ActiveStepIndex = -1;
    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("Id", Id);
        ar.Field("IsCompleted", IsCompleted);
        ar.Field("ActiveStepIndex", ActiveStepIndex);
    }
};
struct Progress {
    std::vector<Sequence> Sequences;
    std::vector<float> n;
    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("Sequences", Sequences);
        ar.Field("n", n);
    }
};

// Text edits can break the syntax, while tree edits keep it valid and so get past the parser to
// the code that checks types and references.
class Mutator {
public:
    explicit Mutator(std::uint32_t seed) : _rng(seed) {}

    std::string Mutate(const std::string& seed) {
        return Pick(2) == 0 ? MutateText(seed) : MutateTree(seed);
    }

private:
    // Gives 0 to n - 1. The distribution's bounds are inclusive, and n must be at least 1, since
    // an upper bound below the lower one is undefined.
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(_rng); }

    std::string MutateText(std::string s) {
        static const char kAlphabet[] = "{}[]:,\"\\ 0123456789-+.eEtrufalsn\x01\xff";
        const int edits = 1 + Pick(4);
        // Erasing may empty the string, and Pick(0) has no valid range, so the loop stops there.
        for (int e = 0; e < edits && !s.empty(); ++e) {
            const std::size_t at = static_cast<std::size_t>(Pick(static_cast<int>(s.size())));
            switch (Pick(4)) {
                case 0: s[at] = kAlphabet[Pick(sizeof kAlphabet - 1)]; break;
                case 1: s.insert(at, 1, kAlphabet[Pick(sizeof kAlphabet - 1)]); break;
                // erase and substr cut off a length that runs past the end, so at alone has to be
                // in range.
                case 2: s.erase(at, static_cast<std::size_t>(1 + Pick(8))); break;
                default: s.insert(at, s.substr(at, static_cast<std::size_t>(Pick(40)))); break;
            }
        }
        return s;
    }

    engine::OrderedJson RandomValue() {
        // The values miss or nearly fit what a field expects: extreme integers, a number too big
        // for a float, ids that exist in the scene seed, a well-formed step object.
        switch (Pick(12)) {
            case 0: return nullptr;
            case 1: return Pick(2) == 0;
            case 2: return std::numeric_limits<std::int64_t>::min();
            case 3: return std::numeric_limits<std::uint64_t>::max();
            case 4: return -1e300;
            case 5: return Pick(7) - 3;
            case 6: return "m1";
            case 7: return "child";
            case 8: return engine::OrderedJson::array({0.5, 0.5, 0.5, 0.5});
            case 9: return engine::OrderedJson::object({{"type", "WaitStep"}, {"fields", {{"seconds", 1}}}});
            case 10: return "../Tuning";
            default: return engine::OrderedJson::array();
        }
    }

    // Collects the node itself first, then what lies below it; the pointers are good until the
    // tree is next changed.
    void Walk(engine::OrderedJson& j, std::vector<engine::OrderedJson*>& all) {
        all.push_back(&j);
        if (j.is_structured())
            for (auto& child : j) Walk(child, all);
    }

    std::string MutateTree(const std::string& seed) {
        auto doc = engine::OrderedJson::parse(seed);
        const int edits = 1 + Pick(3);
        for (int e = 0; e < edits; ++e) {
            // Edits move nodes around: walk afresh each time.
            std::vector<engine::OrderedJson*> nodes;
            Walk(doc, nodes);
            engine::OrderedJson* n = nodes[static_cast<std::size_t>(Pick(static_cast<int>(nodes.size())))];
            // The root is left alone, so such an edit does nothing and the document may come out
            // with its content unchanged.
            if (n == &doc) continue;
            // In half the cases an object gets a key set, where a random id can replace its own or
            // clash with another's; otherwise the whole node is replaced.
            if (n->is_object() && Pick(2) == 0) {
                (*n)[Pick(2) == 0 ? "id" : "extra"] = RandomValue();
            } else {
                *n = RandomValue();
            }
        }
        return doc.dump();
    }

    std::mt19937 _rng;
};

// Mutated documents, for a bounded time, through every reader of outside text: none may crash,
// throw or leak (the sanitizers watch), and a failed scene load must leave nothing behind.
TEST(MutationFuzz, SceneLoaderTemplatesAndRecordsSurviveMutatedInput) {
    RegisterTypes();
    TempDataFolder data;
    // The seed refers to Tuning and Spawn by name, so both files are written before it is loaded.
    data.Write("Resources/Tuning.json", R"({"type": "TuningSO", "fields": {"coins": 7}})");
    data.Write("Resources/Spawn.json", R"({"root": {"name": "Spawned"}})");
    engine::World world;
    engine::ScopedLogCapture log;
    Mutator mutator(20240611);
    const std::string templateSeed =
        std::string(R"({"root": )") + engine::OrderedJson::parse(kSceneSeed)["objects"][0].dump() + "}";

    // The unmutated seed has to load first; if it did not, failures in the loop would say nothing.
    ASSERT_TRUE(engine::SceneLoader::LoadText(world, kSceneSeed, "seed.json"));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    int runs = 0, loaded = 0;
    for (; runs < 20000 && std::chrono::steady_clock::now() < deadline; ++runs) {
        const std::size_t before = world.ObjectCount();
        if (engine::SceneLoader::LoadText(world, mutator.Mutate(kSceneSeed), "fuzz.json")) {
            ++loaded;
        } else {
            ASSERT_EQ(world.ObjectCount(), before);
        }
        std::string error;
        if (auto t = engine::Template::FromText(mutator.Mutate(templateSeed), "fuzz.json", error)) {
            ASSERT_TRUE(engine::Instantiate(world, *t)) << "a template that loads can be instanced";
        }
        Progress p;
        (void)engine::Json::FromJson(mutator.Mutate(kRecordSeed), p);
        if (runs % 16 == 0) world.Step();
        log->Clear();
    }
    RecordProperty("runs", runs);
    RecordProperty("loaded", loaded);
    // The deadline may cut the loop short on a slow machine; 50 rounds or fewer count as a
    // failure.
    EXPECT_GT(runs, 50);
    EXPECT_GT(loaded, 0) << "some mutations are still valid scenes";
}

// The tree reader against the library's, on mutated documents: the same tree or the same message.
TEST(MutationFuzz, JsonReadsAsTheLibraryOnMutatedText) {
    Mutator mutator(20251230);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    int runs = 0;
    for (; runs < 20000 && std::chrono::steady_clock::now() < deadline; ++runs) {
        // Even rounds take the scene seed, odd rounds the record seed.
        const std::string text = mutator.Mutate(runs % 2 == 0 ? kSceneSeed : kRecordSeed);
        ASSERT_TRUE(SceneTests::ReadsAsTheLibrary(text));
    }
    EXPECT_GT(runs, 50);
}

}  // namespace
