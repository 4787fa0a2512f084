/*
 * Takes scene data through its whole cycle: JSON text is parsed into templates or scenes,
 * instantiated in a world, compared with the expected objects, and written back to text. The
 * fixture registers the test types and gives every test its own data folder and world, so file
 * lookups by name land in files the test wrote itself. The order of storage callbacks is read from
 * the shared trace, which tests clear just before the step they measure. Failure tests look at
 * both the logged message and what stayed unchanged, in the world or in the cache. The last two
 * tests read templates on loader threads and check that the results and their log lines match a
 * read made on the spot.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <thread>

#include "SceneTestTypes.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Json.h"
#include "engine/scene/SceneLoader.h"

using namespace SceneTests;
using engine::LogLevel;
using engine::Object;

namespace {

// Holds the data folder and the world that the tests share by inheritance; gtest builds a new
// instance for each test, so files and objects don't carry over. The trace and the type registries
// live outside the fixture and do carry over within one process, which is why SetUp clears the
// trace and why repeated registration has to work.
class SceneData : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTypes();
        Trace().clear();
        // The type is given by its bare name here and by its full name in the next file, so both
        // spellings are resolved whenever these assets are loaded.
        data.Write("Resources/Tuning.json", R"({"type": "TuningSO", "fields": {"coins": 7}})");
        data.Write("Resources/Other.json", R"({"type": "SceneTests.OtherSO", "fields": {"x": 1}})");
        data.Write("Resources/Spawn.json", R"({"root": {"name": "Spawned"}})");
    }

    // Parses a template under the file name T.json. Without an error pointer a failed parse is
    // recorded as a test failure; with one, the message goes to the caller and null is an accepted
    // result. The check doesn't stop the test, so callers assert the result before using it.
    std::shared_ptr<engine::Template> Parse(const std::string& text, std::string* error = nullptr) {
        std::string e;
        auto t = engine::Template::FromText(text, "T.json", e);
        if (error) *error = e;
        EXPECT_TRUE(t || error) << e;
        return t;
    }

    // The order of these two members matters: the data folder is set before the world is built,
    // and the world is destroyed first, while its folder still exists.
    TempDataFolder data;
    engine::World world;
};

// A tree whose components refer to each other and to the objects, by id.
const char* kLinkedTemplate = R"({"root": {
  "name": "Root", "id": "root",
  "components": [{"type": "Mover", "id": "m1", "fields": {"label": "one", "target": "child", "buddy": "m2",
                  "links": ["root", "child", null]}}],
  "children": [{"name": "Child", "id": "child", "transform": {"position": [1, 2, 3]},
                "components": [{"type": "SceneTests.Mover", "id": "m2", "fields": {"label": "two", "buddy": "m1"}},
                               {"type": "Marker", "fields": {"mover": "child"}}]}]
}})";

// Sets a non-default value for the kinds of field Mover has, then goes object, template, text,
// template, copy. A field missing from either direction would come back as its default, so the
// values must differ from the defaults in SceneTestTypes.h.
TEST_F(SceneData, EveryFieldKindSurvivesWriteAndRead) {
    Object* o = world.CreateObject("Original");
    auto* m = o->AddComponent<Mover>();
    m->on = true;
    m->count = -42;
    // 2^53 is 9007199254740992, far beyond 32 bits, so a path that narrows to int loses it.
    m->big = std::int64_t(1) << 53;
    m->speed = 0.1f;
    m->precise = 1.0 / 3.0;
    // Has a two-byte UTF-8 character and quotes, so the writer must escape the quotes and keep the
    // bytes of the character.
    m->label = "h\xc3\xa9llo \"quoted\"";
    m->mood = Mood::Angry;
    m->level = Level::High;
    m->v2 = {1.5f, -2};
    m->v3 = {1, 2, 3};
    m->v4 = {4, 5, 6, 7};
    m->turn = engine::math::Euler(10, 20, 30);
    m->tint = {0.25f, 0.5f, 0.75f, 0.125f};
    m->values = {3, 1, 2};
    m->keys = {"a", "b", "c"};
    m->stats.hp = 99;
    m->stats.tags = {"x"};
    m->statsList = {Stats{1, 2, {}}, Stats{3, 4, {"y"}}};
    m->tuning.SetName("Tuning");
    m->spawn.SetName("Spawn");
    auto wait = std::make_unique<WaitStep>();
    wait->order = 1;
    wait->seconds = 2.5f;
    auto tap = std::make_unique<TapStep>();
    tap->order = 2;
    tap->target = "Button";
    m->steps.push_back(std::move(wait));
    m->steps.push_back(std::move(tap));
    // An empty entry must keep its place in the list, so three steps are expected back, the last
    // one null.
    m->steps.push_back(nullptr);

    std::string error;
    auto written = engine::Template::FromObject(*o, error);
    ASSERT_TRUE(written) << error;
    const std::string text = written->ToText();
    auto t = Parse(text);
    ASSERT_TRUE(t);
    // Names for enums that have them, numbers for the others.
    EXPECT_NE(text.find("\"mood\": \"Angry\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"level\": 1"), std::string::npos);
    // 0.1f widened to double is 0.10000000149011612. The comma ends the number in the search text,
    // so those extra digits would make this fail.
    EXPECT_NE(text.find("\"speed\": 0.1,"), std::string::npos) << "floats are written in their shortest form";

    // Writing runs the save callbacks, which add their own lines. They are dropped here so that
    // the indexes below count from the first load.
    Trace().clear();
    Object* copy = engine::Instantiate(*t);
    ASSERT_TRUE(copy);
    auto* c = copy->GetComponent<Mover>();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->on, true);
    EXPECT_EQ(c->count, -42);
    EXPECT_EQ(c->big, std::int64_t(1) << 53);
    EXPECT_EQ(c->speed, 0.1f);
    EXPECT_EQ(c->precise, 1.0 / 3.0);
    EXPECT_EQ(c->label, m->label);
    EXPECT_EQ(c->mood, Mood::Angry);
    EXPECT_EQ(c->level, Level::High);
    EXPECT_EQ(c->v2, m->v2);
    EXPECT_EQ(c->v3, m->v3);
    EXPECT_EQ(c->v4, m->v4);
    // A rotation is compared within a tolerance; the other numbers in this test must come back
    // exactly.
    EXPECT_TRUE(engine::math::NearlyEqual(c->turn, m->turn));
    EXPECT_EQ(c->tint, m->tint);
    EXPECT_EQ(c->values, m->values);
    EXPECT_EQ(c->keys, m->keys);
    EXPECT_EQ(c->stats.hp, 99);
    EXPECT_EQ(c->stats.tags, m->stats.tags);
    ASSERT_EQ(c->statsList.size(), 2u);
    EXPECT_EQ(c->statsList[1].hp, 3);
    EXPECT_EQ(c->statsList[1].tags, std::vector<std::string>{"y"});
    ASSERT_TRUE(c->tuning.Get());
    EXPECT_EQ(c->tuning.Get()->coins, 7);
    ASSERT_TRUE(c->spawn.Get());
    ASSERT_EQ(c->steps.size(), 3u);
    // The list only knows Step pointers, so the casts show that the stored type name brought back
    // the right derived class, not just the base fields.
    auto* w = dynamic_cast<WaitStep*>(c->steps[0].get());
    auto* p = dynamic_cast<TapStep*>(c->steps[1].get());
    ASSERT_TRUE(w && p);
    EXPECT_EQ(w->seconds, 2.5f);
    EXPECT_EQ(p->target, "Button");
    EXPECT_EQ(c->steps[2], nullptr);
    // Callbacks: saved before writing, loaded after reading, inner records first, the component
    // itself once it sits on its object.
    EXPECT_EQ(c->stats.loads, 1);
    EXPECT_EQ(c->statsList[0].loads, 1);
    ASSERT_GE(Trace().size(), 4u);
    // Expected order: Stats 99 from stats, Stats 1 and Stats 3 from statsList at indexes 1 and 2,
    // then Mover at 3 and its creation at 4. The 99 also shows that the fields are filled before
    // the callback runs.
    EXPECT_EQ(Trace()[0], "load Stats 99");
    EXPECT_EQ(Trace()[3], "load Mover Original");
    EXPECT_EQ(Trace()[4], "create Original");
}

TEST_F(SceneData, AlternativeSpellingsOfVectorsColoursAndRotations) {
    // Three numbers are Euler angles in degrees, four are a quaternion in x, y, z, w order:
    // 0.7071068 is the sine and cosine of 45 degrees, which makes a 90 degree turn about z. A
    // colour without "a" gets alpha 1, a named enum also accepts its number, and 3.0 is accepted
    // for an int because it has no fraction.
    auto t = Parse(R"({"root": {"transform": {"rotation": [0, 90, 0]}, "components": [{"type": "Mover", "fields": {
        "turn": [0, 0, 0.7071068, 0.7071068], "tint": {"r": 1, "g": 0.5, "b": 0}, "mood": 5, "count": 3.0}}]}})");
    ASSERT_TRUE(t);
    Object* o = engine::Instantiate(*t);
    auto* m = o->GetComponent<Mover>();
    EXPECT_TRUE(engine::math::NearlyEqual(o->GetTransform().LocalRotation(), engine::math::Euler(0, 90, 0)));
    EXPECT_TRUE(engine::math::NearlyEqual(m->turn, engine::math::Euler(0, 0, 90)));
    EXPECT_EQ(m->tint, engine::Color(1, 0.5f, 0, 1));
    EXPECT_EQ(m->mood, Mood::Angry);
    EXPECT_EQ(m->count, 3);
    EXPECT_EQ(m->label, "none") << "fields not given keep their defaults";
}

// Two copies of one template must each resolve the ids to their own objects. If ids were resolved
// once per template, the second copy would point into the first.
TEST_F(SceneData, InstancesAreIndependentAndLinkedInsideThemselves) {
    auto t = Parse(kLinkedTemplate);
    ASSERT_TRUE(t);
    Object* a = engine::Instantiate(*t);
    Object* b = engine::Instantiate(*t, engine::Vec3(10, 0, 0), engine::math::Euler(0, 90, 0));
    ASSERT_TRUE(a && b);
    for (Object* root : {a, b}) {
        auto* m1 = root->GetComponent<Mover>();
        Object* child = root->GetTransform().Children().at(0);
        auto* m2 = child->GetComponent<Mover>();
        EXPECT_EQ(m1->target.Get(), child);
        EXPECT_EQ(m1->buddy.Get(), m2);
        EXPECT_EQ(m2->buddy.Get(), m1);
        ASSERT_EQ(m1->links.size(), 3u);
        EXPECT_EQ(m1->links[0].Get(), root);
        EXPECT_EQ(m1->links[1].Get(), child);
        // A null in a list of references is kept as an empty reference, so the list still has
        // three entries.
        EXPECT_FALSE(m1->links[2]);
        EXPECT_EQ(child->GetComponent<Marker>()->mover.Get(), m2) << "an object id finds its component of the type";
        EXPECT_TRUE(m1->buddyAtCreate && m2->buddyAtCreate) << "references are linked before OnCreate";
    }
    EXPECT_TRUE(engine::math::NearlyEqual(b->GetTransform().Position(), engine::Vec3(10, 0, 0)));
    // The child's local position (1, 2, 3) turned 90 degrees about y becomes (3, 2, -1); adding
    // the root's (10, 0, 0) gives (13, 2, -1).
    EXPECT_TRUE(engine::math::NearlyEqual(b->GetTransform().Children()[0]->GetTransform().Position(), engine::Vec3(13, 2, -1)));
    a->GetComponent<Mover>()->label = "changed";
    EXPECT_EQ(b->GetComponent<Mover>()->label, "one");
}

TEST_F(SceneData, WrittenTemplateReadsBackTheSame) {
    auto t = Parse(kLinkedTemplate);
    Object* a = engine::Instantiate(*t);
    // Changes the two flags away from their defaults, so a writer that leaves them out is caught
    // by the checks on the copy.
    a->GetTransform().Children()[0]->SetActive(false);
    a->GetComponent<Mover>()->SetEnabled(false);
    std::string error;
    auto written = engine::Template::FromObject(*a, error);
    ASSERT_TRUE(written) << error;
    auto reread = Parse(written->ToText());
    ASSERT_TRUE(reread);
    // Writing the copy again gives the same data: objects, fields and references.
    Object* b = engine::Instantiate(*reread);
    auto again = engine::Template::FromObject(*b, error);
    // Comparing text also requires that the ids written for references come out alike in both
    // passes, not just that the links are equivalent.
    EXPECT_EQ(again->ToText(), written->ToText());
    EXPECT_FALSE(b->GetComponent<Mover>()->Enabled());
    EXPECT_FALSE(b->GetTransform().Children()[0]->ActiveSelf());
    // The child is inactive here, yet the link into it is set: linking doesn't depend on
    // activation.
    EXPECT_EQ(b->GetComponent<Mover>()->buddy.Get(), b->GetTransform().Children()[0]->GetComponent<Mover>());
}

// Loading covers the whole tree, inactive objects included, before the first OnCreate. An inactive
// object's component is loaded with the rest, but its OnCreate waits until the object is switched
// on.
TEST_F(SceneData, CreationWaitsForTheWholeCopyAndForActivation) {
    auto t = Parse(R"({"root": {"name": "R", "components": [{"type": "Mover"}],
        "children": [{"name": "C", "components": [{"type": "Mover"}]},
                     {"name": "Off", "active": false, "components": [{"type": "Mover"}]}]}})");
    Trace().clear();
    Object* r = engine::Instantiate(*t);
    const std::vector<std::string> made = {"load Mover R", "load Mover C", "load Mover Off", "create R", "create C"};
    EXPECT_EQ(Trace(), made);
    world.Step();
    // Skips the five lines already checked. One step adds the first-frame calls of R and C; Off
    // has none because it was not created.
    EXPECT_EQ(std::vector<std::string>(Trace().begin() + 5, Trace().end()), (std::vector<std::string>{"first R", "first C"}));
    // The creation must happen inside SetActive itself, as no step runs between this call and the
    // check.
    r->GetTransform().Children()[1]->SetActive(true);
    EXPECT_EQ(Trace().back(), "create Off");
}

// Copies a live tree without going through text. References to objects inside the tree are moved
// to their copies, while references to objects outside it still point to the same object.
TEST_F(SceneData, CopyOfLiveObjectKeepsOutsideReferences) {
    Object* outside = world.CreateObject("Outside");
    Object* original = world.CreateObject("Original");
    Object* child = world.CreateObject("Child", original);
    auto* m = original->AddComponent<Mover>();
    auto* cm = child->AddComponent<Mover>();
    m->target = outside;
    m->buddy = cm;
    cm->buddy = m;
    // The new parent is the very object being copied, so the tree to copy has to be settled before
    // the copy is attached; otherwise the copy would become part of its own source.
    Object* copy = engine::Instantiate(*original, original);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetTransform().ParentObject(), original);
    auto* mc = copy->GetComponent<Mover>();
    EXPECT_EQ(mc->target.Get(), outside);
    ASSERT_TRUE(mc->buddy);
    // Points to the new child's Mover, not to the one on the source's child; the next two checks
    // confirm where it sits and that it points back.
    EXPECT_NE(mc->buddy.Get(), cm);
    EXPECT_EQ(&mc->buddy->GetObject(), copy->GetTransform().Children()[0]);
    EXPECT_EQ(mc->buddy->buddy.Get(), mc);

    // Written to text, an outside reference can't be kept: null, with a warning.
    engine::ScopedLogCapture log;
    std::string error;
    auto t = engine::Template::FromObject(*original, error);
    ASSERT_TRUE(t);
    EXPECT_TRUE(t->Root()["components"][0]["fields"]["target"].is_null());
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "leaves the stored objects"));
}

TEST_F(SceneData, UnregisteredComponentCantBeCopied) {
    // Adding a component works without registration; copying needs it, because the copy is made
    // from the registered type. The object count then shows that no half-made copy is left in the
    // world.
    struct Loose : engine::Component {};
    Object* o = world.CreateObject("O");
    o->AddComponent<Loose>();
    const auto before = world.ObjectCount();
    engine::ScopedLogCapture log;
    EXPECT_EQ(engine::Instantiate(*o), nullptr);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "its type is not registered"));
    EXPECT_EQ(world.ObjectCount(), before);
}

// One faulty scene: a label for the test output, the scene text, and the beginning of the message
// it must produce.
struct BadCase {
    const char* name;
    const char* text;
    const char* error;
};

// Each fault of scene data: the exact message, with the file and JSON path, and nothing made.
TEST_F(SceneData, BadScenesReportFileAndPathAndCreateNothing) {
    // Indexes in the paths count from 0, so the second child is children/1. Near misses are chosen
    // on purpose: mood 2 fits an int but lies between the listed values 0 and 5, level 256 is one
    // past what its 8-bit type holds, and count 3000000000 is past 2147483647.
    const BadCase cases[] = {
        {"malformed", R"({"objects": [ {"name": } ]})", "S.json: malformed JSON"},
        {"not an object", R"([1])", "S.json: /: expected an object with \"objects\""},
        {"unknown scene member", R"({"objects": [], "extra": 1})", "S.json: /extra: unknown member of a scene"},
        {"unknown object member", R"({"objects": [{"nmae": "x"}]})", "S.json: /objects/0/nmae: unknown member of an object"},
        {"unknown type", R"({"objects": [{"components": [{"type": "Nope"}]}]})",
         "S.json: /objects/0/components/0/type: unknown component type 'Nope'"},
        {"ambiguous type", R"({"objects": [{"components": [{"type": "Twin"}]}]})",
         "S.json: /objects/0/components/0/type: component type 'Twin' is ambiguous (SceneTests.A.Twin, SceneTests.B.Twin): give the full name"},
        {"unknown field", R"({"objects": [{"components": [{"type": "Mover", "fields": {"sped": 1}}]}]})",
         "S.json: /objects/0/components/0/fields/sped: unknown field of SceneTests.Mover"},
        {"unknown nested field", R"({"objects": [{"components": [{"type": "Mover", "fields": {"stats": {"hq": 1}}}]}]})",
         "S.json: /objects/0/components/0/fields/stats/hq: unknown field of SceneTests.Stats"},
        {"wrong type", R"({"objects": [{"children": [{}, {"components": [{"type": "Mover", "fields": {"speed": "fast"}}]}]}]})",
         "S.json: /objects/0/children/1/components/0/fields/speed: expected a number, found a string"},
        {"int range", R"({"objects": [{"components": [{"type": "Mover", "fields": {"count": 3000000000}}]}]})",
         "S.json: /objects/0/components/0/fields/count: 3000000000 is out of range (-2147483648 to 2147483647)"},
        {"fraction for int", R"({"objects": [{"components": [{"type": "Mover", "fields": {"count": 1.5}}]}]})",
         "S.json: /objects/0/components/0/fields/count: expected an integer, found 1.5"},
        {"enum name", R"({"objects": [{"components": [{"type": "Mover", "fields": {"mood": "Sad"}}]}]})",
         "S.json: /objects/0/components/0/fields/mood: 'Sad' is not a value of SceneTests.Mood"},
        {"enum number", R"({"objects": [{"components": [{"type": "Mover", "fields": {"mood": 2}}]}]})",
         "S.json: /objects/0/components/0/fields/mood: 2 is not a value of SceneTests.Mood"},
        {"enum underlying range", R"({"objects": [{"components": [{"type": "Mover", "fields": {"level": 256}}]}]})",
         "S.json: /objects/0/components/0/fields/level: 256 is out of range (0 to 255)"},
        {"vector size", R"({"objects": [{"transform": {"position": [1, 2]}}]})",
         "S.json: /objects/0/transform/position: expected an array of 3 numbers, found 2 items"},
        {"colour 0-255", R"({"objects": [{"components": [{"type": "Mover", "fields": {"tint": [255, 0, 0]}}]}]})",
         "S.json: /objects/0/components/0/fields/tint: colour components are 0-1, found 255"},
        {"list element", R"({"objects": [{"components": [{"type": "Mover", "fields": {"values": [1, true]}}]}]})",
         "S.json: /objects/0/components/0/fields/values/1: expected an integer, found a boolean"},
        {"dangling reference", R"({"objects": [{"components": [{"type": "Mover", "fields": {"target": "ghost"}}]}]})",
         "S.json: /objects/0/components/0/fields/target: no object or component with id 'ghost' in this file"},
        {"reference of the wrong type", R"({"objects": [{"id": "o", "components": [{"type": "Marker", "id": "k", "fields": {"mover": "k"}}]}]})",
         "S.json: /objects/0/components/0/fields/mover: 'k' is not a SceneTests.Mover"},
        {"duplicate id", R"({"objects": [{"id": "x"}, {"id": "x"}]})", "S.json: /objects/1/id: duplicate id 'x'"},
        {"unknown kind", R"({"objects": [{"components": [{"type": "Mover", "fields": {"steps": [{"type": "JumpStep"}]}}]}]})",
         "S.json: /objects/0/components/0/fields/steps/0/type: unknown kind 'JumpStep'"},
        {"missing asset", R"({"objects": [{"components": [{"type": "Mover", "fields": {"tuning": "Nope"}}]}]})",
         "S.json: /objects/0/components/0/fields/tuning: Assets: 'Nope' was not found (Resources/Nope.json)"},
        {"asset of another type", R"({"objects": [{"components": [{"type": "Mover", "fields": {"tuning": "Other"}}]}]})",
         "S.json: /objects/0/components/0/fields/tuning: Assets: 'Other' holds a SceneTests.OtherSO, not a SceneTests.TuningSO"},
        {"template escaping", R"({"objects": [{"components": [{"type": "Mover", "fields": {"spawn": "../../etc/passwd"}}]}]})",
         "S.json: /objects/0/components/0/fields/spawn: template '../../etc/passwd': '../../etc/passwd.json' leaves the data folder"},
        {"missing template", R"({"objects": [{"components": [{"type": "Mover", "fields": {"spawn": "Nope"}}]}]})",
         "S.json: /objects/0/components/0/fields/spawn: template 'Nope' was not found"},
        {"persistent child", R"({"objects": [{"children": [{"persistent": true}]}]})",
         "S.json: /objects/0/children/0/persistent: only root objects can be persistent"},
        {"layer", R"({"objects": [{"layer": 40}]})", "S.json: /objects/0/layer: a layer is 0-31"},
    };
    // Gives the world something to lose: after each refused load there must still be exactly this
    // one object.
    world.CreateObject("Existing");
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case, so the count below covers that case alone. One error is
        // expected: the message for the fault and nothing after it.
        engine::ScopedLogCapture log;
        Trace().clear();
        EXPECT_FALSE(engine::SceneLoader::LoadText(world, c.text, "S.json"));
        ASSERT_EQ(log->Count(LogLevel::Error), 1);
        // rfind with position 0 tests only whether the text starts with the expected message. The
        // malformed JSON case needs this, since the parser's own detail follows the prefix.
        EXPECT_EQ(log->Entries().back().text.rfind(c.error, 0), 0u) << log->Entries().back().text;
        // An empty trace means no load callback ran, so the fault was found before any component
        // was filled.
        EXPECT_TRUE(Trace().empty());
        // The current scene is left as it was.
        EXPECT_EQ(world.ObjectCount(), 1u);
        EXPECT_TRUE(world.Find("Existing"));
    }
}

TEST_F(SceneData, SceneLoadReplacesTheSceneAndKeepsPersistentObjects) {
    Object* old = world.CreateObject("Old");
    Object* kept = world.CreateObject("Kept");
    kept->SetPersistent(true);
    data.Write("scenes/Main.json", R"({"objects": [{"name": "A", "persistent": true, "components": [{"type": "Mover", "id": "a"}]},
                                                   {"name": "B", "components": [{"type": "Mover", "fields": {"buddy": "a"}}]}]})");
    // A Ref doesn't keep its object alive: it must read as empty once the scene change has removed
    // Old.
    engine::Ref<Object> oldRef(old);
    ASSERT_TRUE(engine::SceneLoader::Load(world, engine::SceneLoader::kBootScene));
    // The checks follow one step, so Old has to be gone by the end of that frame, not necessarily
    // when Load returns.
    world.Step();
    EXPECT_FALSE(oldRef);
    EXPECT_TRUE(world.Find("Kept"));
    EXPECT_EQ(world.ActiveSceneName(), "Main");
    Object* b = world.Find("B");
    ASSERT_TRUE(b);
    // The id belongs to a component under another root object; ids are shared by the whole file,
    // not by one tree.
    EXPECT_EQ(b->GetComponent<Mover>()->buddy.Get(), world.Find("A")->GetComponent<Mover>());
    EXPECT_TRUE(world.Find("A")->Persistent());

    // Written back out and loaded again: the same scene.
    const std::string text = engine::SceneLoader::ToText(world);
    ASSERT_TRUE(engine::SceneLoader::LoadText(world, text, "again.json"));
    // Counts the Mover of the first A, which is persistent and survives, plus those of the new A
    // and the new B; the first B is replaced. The new A also shows that persistent objects are
    // written into the scene text.
    EXPECT_EQ(world.FindAll<Mover>().size(), 3u) << "the persistent A stays and a new A comes with the scene";
}

TEST_F(SceneData, ResourcePathsStayInsideTheDataFolder) {
    data.Write("Resources/Levels/Level_1.json", R"({"root": {"name": "Level"}})");
    data.Write("secret.json", R"({"root": {"name": "Secret"}})");
    // A sibling folder whose name begins with the data folder's full name. A plain comparison of
    // path prefixes would take it for the inside.
    std::filesystem::path outsideDir = data.Path().parent_path() / (data.Path().filename().string() + "-outside");
    WriteFile(outsideDir / "x.json", R"({"root": {"name": "Outside"}})");
    // The path "link/x" has nothing suspicious in its text, so it can be refused only after the
    // link is resolved.
    std::filesystem::create_directory_symlink(outsideDir, data.Path() / "Resources" / "link");

    auto level = engine::Resources::Load("Levels/Level_1");
    ASSERT_TRUE(level);
    // With or without the extension, the path leads to the same cached template, compared here by
    // pointer.
    EXPECT_EQ(engine::Resources::Load("Levels/Level_1.json"), level) << "cached";
    EXPECT_EQ(engine::Instantiate(*level)->Name(), "Level");

    // The files behind "../secret" and "link/x" exist, so these are refused for their path and not
    // for a missing file. "../secret" would land on secret.json, within the data folder but above
    // Resources, and is still refused.
    const std::pair<const char*, const char*> refused[] = {
        {"../secret", "leaves the data folder"},
        {"Levels/../../secret", "leaves the data folder"},
        {"/etc/passwd", "is absolute"},
        {"link/x", "leads outside the data folder"},
        {"Levels\\Level_1", "is not a valid resource path"},
    };
    for (const auto& [path, why] : refused) {
        SCOPED_TRACE(path);
        engine::ScopedLogCapture log;
        EXPECT_EQ(engine::Resources::Load(path), nullptr);
        EXPECT_TRUE(log->Contains(LogLevel::Error, why));
    }
    engine::ScopedLogCapture log;
    // A valid path without a file is only a warning, while the refused paths above are errors.
    EXPECT_EQ(engine::Resources::Load("Levels/Level_9"), nullptr);
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "Levels/Level_9.json: not found"));
    // This folder lies beside the data folder, so the fixture's cleanup doesn't reach it.
    std::filesystem::remove_all(outsideDir);
}

TEST_F(SceneData, BadTemplateFileIsAnErrorAndNotCached) {
    data.Write("Resources/Bad.json", R"({"root": {"components": [{"type": "Mover", "fields": {"count": "x"}}]}})");
    engine::ScopedLogCapture log;
    EXPECT_EQ(engine::Resources::Load("Bad"), nullptr);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "Bad.json: /root/components/0/fields/count: expected an integer, found a string"));
    // The same path is asked for again after the file changes. Had the failed read been cached,
    // the second load would still give null.
    data.Write("Resources/Bad.json", R"({"root": {"name": "Fixed"}})");
    EXPECT_TRUE(engine::Resources::Load("Bad"));
}

TEST_F(SceneData, AssetsLoadByNameOnceAndCheckTheirType) {
    auto a = engine::Assets::Load<TuningSO>("Tuning");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->coins, 7);
    // Tuning.json has no "color", so the default from TuningSO stays.
    EXPECT_EQ(a->color, engine::Color::White());
    EXPECT_EQ(engine::Assets::Load<TuningSO>("Tuning"), a);

    engine::ScopedLogCapture log;
    EXPECT_EQ(engine::Assets::Load<TuningSO>("Missing"), nullptr);
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "'Missing' was not found"));
    EXPECT_EQ(engine::Assets::Load<TuningSO>("Other"), nullptr);
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "'Other' holds a SceneTests.OtherSO, not a SceneTests.TuningSO"));
    // The asset is already held as a TuningSO. The cached entry has to be checked against the
    // requested type too, and its message differs from the one for a type read from a file.
    EXPECT_EQ(engine::Assets::Load<OtherSO>("Tuning"), nullptr) << "cached under another type";
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "'Tuning' is not a SceneTests.OtherSO"));
    // "colour" is not the registered name "color". One unknown field rejects the whole asset, even
    // though its type and coins are valid, and it counts as an error where a missing asset is a
    // warning.
    data.Write("Resources/Broken.json", R"({"type": "TuningSO", "fields": {"coins": 1, "colour": [1, 1, 1]}})");
    EXPECT_EQ(engine::Assets::Load<TuningSO>("Broken"), nullptr);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "Resources/Broken.json: /fields/colour: unknown field of SceneTests.TuningSO"));
}

}  // namespace

// Records which thread wrote each line.
class ThreadLog final : public engine::LogSink {
public:
    struct Line {
        std::thread::id thread;
        engine::LogLevel level;
        std::string text;
    };
    // May be called from loader threads, hence the lock. The text is copied into a string because
    // a view is only good as long as the characters it points to.
    void Write(engine::LogLevel level, std::string_view text) override {
        std::lock_guard lock(_mutex);
        _lines.push_back({std::this_thread::get_id(), level, std::string(text)});
    }
    // Returns a copy made under the lock, so the caller can go through it while other threads keep
    // writing.
    std::vector<Line> Lines() {
        std::lock_guard lock(_mutex);
        return _lines;
    }

private:
    std::mutex _mutex;
    std::vector<Line> _lines;
};

// A template read on a loader thread is the one a read on the spot gives, taken whether the read
// has ended or not; what its reading logs comes out on the main thread when it is taken, in the
// order the templates are asked for.
TEST_F(SceneData, PreloadedTemplatesAreTakenAsIfReadWhenAskedFor) {
    data.Write("Resources/Levels/Linked.json", kLinkedTemplate);
    data.Write("Resources/Levels/Bad.json", R"({"root": {"children": [{"components": [{"type": "Nope"}]}]}})");
    data.Write("Resources/Levels/Worse.json", R"({"root": {"name": 3}})");
    ThreadLog log;
    engine::LogSink* previous = engine::Log::SetSink(&log);
    // Queued as Linked, Worse, Bad but asked for below as Linked, Bad, Worse. The log must follow
    // the second order, whichever read finishes first.
    for (const char* path : {"Levels/Linked", "Levels/Worse", "Levels/Bad"}) engine::Resources::Preload(world, path);

    auto linked = engine::Resources::Load("Levels/Linked");  // most likely still being read
    ASSERT_TRUE(linked);
    EXPECT_EQ(engine::Resources::Load("Levels/Linked"), linked) << "cached once taken";
    // The two faulty reads may have ended by now, but their messages must be held back until Load
    // takes them.
    EXPECT_TRUE(log.Lines().empty()) << "nothing is logged before a bad template is asked for";
    EXPECT_EQ(engine::Resources::Load("Levels/Bad"), nullptr);
    EXPECT_EQ(engine::Resources::Load("Levels/Worse"), nullptr);
    const auto lines = log.Lines();
    // The previous sink returns before the recorded lines are checked, because log is a local and
    // must not stay installed after this function.
    engine::Log::SetSink(previous);
    ASSERT_EQ(lines.size(), 2u);
    for (const auto& line : lines) EXPECT_EQ(line.thread, std::this_thread::get_id()) << line.text;
    EXPECT_EQ(lines[0].text, "Levels/Bad.json: /root/children/0/components/0/type: unknown component type 'Nope'");
    EXPECT_EQ(lines[1].text, "Levels/Worse.json: /root/name: expected a string, found a number");

    // The same as reading them now.
    std::string error;
    auto direct = engine::Template::FromText(kLinkedTemplate, "Levels/Linked.json", error);
    ASSERT_TRUE(direct) << error;
    EXPECT_EQ(linked->ToText(), direct->ToText());
    Object* copy = engine::Instantiate(world, *linked);
    ASSERT_TRUE(copy);
    world.Step();
    EXPECT_EQ(copy->GetComponent<Mover>()->target.Get(), copy->GetTransform().Children().at(0));
}

// Reads still going when their world goes, or when the data folder changes, are waited for or
// dropped; asking afterwards reads the template from the folder of the moment.
TEST_F(SceneData, PreloadsEndWithTheirWorldAndTheirDataFolder) {
    for (int i = 0; i < 6; ++i) data.Write(fmt::format("Resources/Levels/L{}.json", i), kLinkedTemplate);
    {
        engine::World other;
        // The world is destroyed right after queuing, most likely with reads unfinished. The loads
        // below must still succeed for all six paths.
        for (int i = 0; i < 6; ++i) engine::Resources::Preload(other, fmt::format("Levels/L{}", i));
    }
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(engine::Resources::Load(fmt::format("Levels/L{}", i))) << i;

    engine::Resources::Preload(world, "Levels/Moved");
    // L0 is also cached by the loop above, so both the cached template and the new read belong to
    // the old folder.
    engine::Resources::Preload(world, "Levels/L0");
    // Becomes the data folder in its constructor. The old folder stays on disk, where L0 has a
    // root named "Root", so getting "Next" proves that the old data was not used.
    TempDataFolder next;
    next.Write("Resources/Levels/L0.json", R"({"root": {"name": "Next"}})");
    auto moved = engine::Resources::Load("Levels/L0");
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->Root().at("name"), "Next");
}
