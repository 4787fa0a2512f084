/*
 * Checks turning records into JSON and back, and the parser underneath. A type lists its members
 * in Fields, and saving and loading both go through that one method, so the names agree in both
 * directions. Faults are reported in the result's error text with a path to the member, and the
 * record is left unchanged. The JsonParse tests hold the parser to the tree or message of the JSON
 * library, on chosen texts and on the .json files in the data folder.
 */
#include <gtest/gtest.h>

#include "SceneTestTypes.h"
#include "engine/scene/Json.h"

using SceneTests::Level;
using SceneTests::Mood;

namespace {

// An element record whose hooks leave marks: saving adds 1 to a, loading adds 1 to loads. loads is
// not listed in Fields, so it never reaches the text.
struct Inner {
    int a = 1;
    std::string s = "x";
    int loads = 0;
    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("a", a);
        ar.Field("s", s);
    }
    void OnBeforeSave() { ++a; }
    void OnAfterLoad() { ++loads; }
};

// Mixes the kinds of member under test; the order of the Field calls is the order of the members
// in the output.
struct Record {
    bool flag = false;
    Mood mood = Mood::Calm;
    Level level = Level::Low;
    float f = 0.5f;
    std::int64_t big = 0;
    std::uint8_t small = 0;
    std::vector<Inner> items;
    engine::Vec3 v{1, 2, 3};
    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("flag", flag);
        ar.Field("mood", mood);
        ar.Field("level", level);
        ar.Field("f", f);
        ar.Field("big", big);
        ar.Field("small", small);
        ar.Field("items", items);
        ar.Field("v", v);
    }
};

TEST(JsonRecord, CompactInDeclarationOrderWithEnumsAsNumbers) {
    Record r;
    r.items.push_back({5, "y"});
    r.mood = Mood::Angry;
    // The cast comes before the shift because 60 exceeds the width of a 32-bit int.
    r.big = -(std::int64_t(1) << 60);
    EXPECT_EQ(engine::Json::ToJson(r),
              R"({"flag":false,"mood":5,"level":0,"f":0.5,"big":-1152921504606846976,"small":0,)"
              R"("items":[{"a":6,"s":"y"}],"v":[1.0,2.0,3.0]})");
    EXPECT_EQ(r.items[0].a, 6) << "OnBeforeSave ran on the record in the list";
}

TEST(JsonRecord, ReadsBackIgnoringUnknownAndKeepingMissing) {
    Record r;
    r.f = 9;
    // "later" has no Field call and is skipped with everything inside it; the second item is an
    // empty object, so it keeps the defaults of Inner.
    auto result = engine::Json::FromJson(R"({"later": {"x": [1]}, "mood": 5, "items": [{"a": 3}, {}], "big": 12})", r);
    ASSERT_TRUE(result) << result.error;
    EXPECT_EQ(r.mood, Mood::Angry);
    EXPECT_EQ(r.f, 9) << "missing members keep their values";
    ASSERT_EQ(r.items.size(), 2u);
    EXPECT_EQ(r.items[0].a, 3);
    EXPECT_EQ(r.items[0].s, "x");
    EXPECT_EQ(r.items[1].a, 1);
    EXPECT_EQ(r.items[0].loads, 1) << "OnAfterLoad ran on each record in the list";
    EXPECT_EQ(r.big, 12);

    // The saved tutorial progress round-trips through the same path.
    Record back;
    ASSERT_TRUE(engine::Json::FromJson(engine::Json::ToJson(r), back));
    // Saving runs OnBeforeSave and so changes the records: the first save took items[0].a from 3
    // to 4, which back then read. Both sides now go from 4 to 5, and the texts still agree.
    EXPECT_EQ(engine::Json::ToJson(back), engine::Json::ToJson(r));
}

TEST(JsonRecord, FaultsComeBackAsErrorsAndLeaveTheRecordAlone) {
    // Each pair is a text and the start of its error; paths use slashes, with list positions
    // counted from 0. For example, 256 is a fine JSON number but does not fit the std::uint8_t
    // behind small, and 18446744073709551615 is above the largest std::int64_t.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"flag": 1})", "record: /flag: expected true or false, found a number"},
        {R"({"small": 256})", "record: /small: 256 is out of range (0 to 255)"},
        {R"({"small": -1})", "record: /small: -1 is out of range (0 to 255)"},
        {R"({"big": 18446744073709551615})", "record: /big: 18446744073709551615 is out of range"},
        {R"({"mood": "Angry"})", "record: /mood: expected a number for SceneTests.Mood, found a string"},
        {R"({"mood": 3})", "record: /mood: 3 is not a value of SceneTests.Mood"},
        {R"({"level": 300})", "record: /level: 300 is out of range (0 to 255)"},
        {R"({"f": 1e300})", "record: /f: 1e+300 is out of range for a float"},
        {R"({"items": [{"a": "1"}]})", "record: /items/0/a: expected an integer, found a string"},
        {R"({"v": [1, 2, null]})", "record: /v/2: expected a number, found null"},
        {R"([1, 2])", "record: /: expected an object, found an array"},
        {R"({"flag": tru})", "record: malformed JSON"},
        {"", "record: malformed JSON"},
        {R"({"a": "\xff"})", "record: malformed JSON"},
    };
    for (const auto& [text, error] : cases) {
        SCOPED_TRACE(text);
        Record r;
        // Values that differ from the defaults make a partial write or a reset visible after the
        // failure.
        r.f = 2;
        r.items.push_back({7, "kept"});
        auto result = engine::Json::FromJson(text, r);
        EXPECT_FALSE(result);
        // rfind with start 0 can match only at the front, so the message may carry more detail
        // after the expected part.
        EXPECT_EQ(result.error.rfind(error, 0), 0u) << result.error;
        EXPECT_EQ(r.f, 2);
        ASSERT_EQ(r.items.size(), 1u);
        EXPECT_EQ(r.items[0].s, "kept");
    }
}

TEST(JsonRecord, DepthAndSizeAreLimited) {
    Record r;
    const std::string deep = "{\"items\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
    auto result = engine::Json::FromJson(deep, r);
    EXPECT_EQ(result.error, "record: nested deeper than 64 levels");
    engine::Json::Limits small;
    // The text below is 24 bytes, over this limit of 16, although its content would suit the
    // record.
    small.maxBytes = 16;
    result = engine::Json::FromJson(R"({"flag": true, "big": 1})", r, small);
    EXPECT_EQ(result.error, "record: too large (24 bytes, at most 16)");
}

struct WithRef {
    engine::Ref<engine::Object> target;
    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("target", target);
    }
};

TEST(JsonRecord, ObjectReferencesAreNotRecordData) {
    WithRef w;
    EXPECT_EQ(engine::Json::ToJson(w), R"({"target":null})");
    auto result = engine::Json::FromJson(R"({"target": "x"})", w);
    EXPECT_EQ(result.error, "record: /target: references to objects are only allowed in scene data");
}

TEST(JsonRecord, NonFiniteFloatsAreStoredReadably) {
    Record r;
    // JSON has no infinity, so the save warns and writes a finite number, which reads back as the
    // largest float.
    r.f = std::numeric_limits<float>::infinity();
    engine::ScopedLogCapture log;
    const std::string text = engine::Json::ToJson(r);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "/f: inf stored as"));
    Record back;
    ASSERT_TRUE(engine::Json::FromJson(text, back));
    EXPECT_EQ(back.f, std::numeric_limits<float>::max());
}

}  // namespace

namespace {

// The reader builds the tree itself; where it can't be sure, the library reads the text. Either
// way the tree, or the message, must be the library's.
TEST(JsonParse, GivesTheLibrarysTreeOrMessage) {
    // Several texts sit on the border between number kinds: 18446744073709551615 is the largest
    // unsigned 64-bit value and the next integer no longer fits. For duplicates, {"a": 1, "b": 2,
    // "a": 3} gives a = 3 ahead of b = 2. Broken texts are included because their messages must
    // match too.
    const std::string cases[] = {
        // duplicate keys: first place, last value; also in objects too big for the pairwise check
        R"({"a": 1, "b": 2, "a": 3})",
        R"({"k0":0,"k1":1,"k2":2,"k3":3,"k4":4,"k5":5,"k6":6,"k7":7,"k8":8,"k9":9,"k10":10,"k11":11,"k12":12,"k13":13,"k14":14,"k15":15,"k16":16,"k3":"again"})",
        // numbers: kinds and edges
        R"([0, -0, 1, -1, 18446744073709551615, 18446744073709551616, -9223372036854775808, -9223372036854775809])",
        R"([0.0, -0.0, 1.0, 1e2, 1E+2, 1e-2, 0.1, 2.5e-308, 1e-400, 4.9e-324, 1.7976931348623157e308])",
        "[1e400]", "[-1e400]", "[01]", "[1.]", "[.5]", "[1e]", "[-]", "[+1]", "[0x1]",
        // strings: escapes, surrogates, UTF-8 by the rules, control characters
        R"(["\"\\\/\b\f\n\r\t", "\u0041\u00e9\u20ac\ud83d\ude00", "\u0000"])",
        R"(["\ud83d"])", R"(["\ude00"])", R"(["\ud83d\u0041"])", R"(["\x"])", R"(["\u12G4"])",
        "[\"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80\"]", "[\"\xc0\xaf\"]", "[\"\xe0\x80\xaf\"]", "[\"\xed\xa0\x80\"]",
        "[\"\xf4\x90\x80\x80\"]", "[\"\xff\"]", "[\"\xc3\"]", "[\"tab\there\"]", "[\"new\nline\"]",
        // structure
        "", " ", "{}", "[]", " [ [ ] , { } ] ", "[1,]", "{\"a\":1,}", "[1 2]", "{\"a\" 1}", "{1:2}", "[1]]", "[[1]",
        "\xef\xbb\xbf{}", "\xef\xbb{}", "true", "false", "null", "nul", "truex", "[true false]", "\"x\"", "1 2",
        std::string("[1]\0", 4), "{\"a\":/*c*/1}", "[1]\t\r\n ",
    };
    for (const std::string& text : cases) EXPECT_TRUE(SceneTests::ReadsAsTheLibrary(text));
}

TEST(JsonParse, LimitsHoldWhicheverReaderReads) {
    engine::Json::Limits limits;
    // Three nested arrays just fit; a fourth is refused.
    limits.maxDepth = 3;
    std::string error;
    EXPECT_TRUE(engine::Json::Parse("[[[1]]]", "doc", limits, error)) << error;
    EXPECT_FALSE(engine::Json::Parse("[[[[1]]]]", "doc", limits, error));
    EXPECT_EQ(error, "doc: nested deeper than 3 levels");
    // Malformed and too deep: the depth is what is told, as before.
    EXPECT_FALSE(engine::Json::Parse("[}[[[[", "doc", limits, error));
    EXPECT_EQ(error, "doc: nested deeper than 3 levels");
    // Deeper than the reader goes on its own stack, within the caller's limit.
    limits.maxDepth = 2000;
    const std::string deep = std::string(1500, '[') + std::string(1500, ']');
    EXPECT_TRUE(engine::Json::Parse(deep, "doc", limits, error)) << error;
}

TEST(JsonParse, EveryShippedFileReadsAsTheLibraryReadsIt) {
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(engine::DataFolder::Path())) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        std::string error;
        auto text = engine::DataFolder::ReadText(entry.path(), error);
        ASSERT_TRUE(text) << error;
        engine::Json::Limits limits;
        // 64u << 20 is 67108864 bytes.
        limits.maxBytes = 64u << 20;
        limits.maxDepth = 256;
        EXPECT_TRUE(SceneTests::ReadsAsTheLibrary(*text, limits)) << entry.path();
        ++files;
    }
    // Without this the test would pass on an empty folder, where the loop checks nothing.
    EXPECT_GT(files, 50u);
}

}  // namespace
