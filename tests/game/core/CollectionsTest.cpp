/*
 * Checks the observable list and dictionary and the serializable dictionary, in memory and without
 * a world. The observable collections raise Changed for their own edits and for changes inside the
 * models they hold, so the tests count events and the handlers left on each model. The
 * dictionaries are saved by copying their entries into stored arrays in OnBeforeSave and rebuilt
 * from them in OnAfterLoad, which then drops the arrays. Most of the remaining checks fix what
 * happens on duplicate keys, absent keys, wrong types and targets that are too small.
 */
#include <gtest/gtest.h>

#include <memory>
#include <any>
#include <string>
#include <vector>

#include "game/core/ObservableDict.h"
#include "game/core/ObservableList.h"
#include "game/core/SerializableDictionary.h"

namespace {

using namespace KestrumUtils;
using KestrumUtils::SerializableDictionary::SerializationInfo;

// The smallest model a collection can hook. The event is a public member so that a test can raise
// it and count its handlers.
struct Model : IObservableModel {
    engine::Event<> changed;
    engine::Event<>& PropertyChanged() override { return changed; }
};

TEST(ObservableList, RaisesAndHooksModels) {
    ObservableList<std::shared_ptr<Model>> list;
    int raised = 0;
    auto token = list.Changed.Subscribe([&] { ++raised; });
    auto a = std::make_shared<Model>();
    auto b = std::make_shared<Model>();
    list.Add(a);
    list.Add(b);
    EXPECT_EQ(raised, 2);
    // A change inside a held model is passed on as a change of the list.
    a->changed.Raise();
    EXPECT_EQ(raised, 3);
    EXPECT_TRUE(list.Remove(a));
    EXPECT_EQ(raised, 4);
    a->changed.Raise();  // unhooked
    EXPECT_EQ(raised, 4);
    // Removing what is not there returns false and raises nothing.
    EXPECT_FALSE(list.Remove(a));
    EXPECT_EQ(raised, 4);
    list.RemoveAt(0);
    EXPECT_EQ(raised, 5);
    b->changed.Raise();  // unhooked too
    EXPECT_EQ(raised, 5);
    list.Clear();  // empty: still raises once
    EXPECT_EQ(raised, 6);
}

// A model that leaves a collection by any road is unhooked, so it may outlive the collection and
// raise its change event afterwards (under the sanitizers a stale hook is a use after free).
TEST(ObservableCollections, ModelsThatLeaveOrOutliveTheCollectionAreUnhooked) {
    auto a = std::make_shared<Model>(), b = std::make_shared<Model>(), c = std::make_shared<Model>(),
         d = std::make_shared<Model>(), e = std::make_shared<Model>();
    int listRaised = 0, dictRaised = 0;
    {
        ObservableList<std::shared_ptr<Model>> list;
        ObservableDict<std::string, std::shared_ptr<Model>> dict;
        auto t1 = list.Changed.Subscribe([&] { ++listRaised; });
        auto t2 = dict.Changed.Subscribe([&] { ++dictRaised; });
        list.Add(a);
        list.Add(b);
        list.SetAt(0, c);  // a leaves, c comes in
        list.RemoveAt(1);  // b leaves
        dict.Add("k", d);
        dict.SetItem("k", e);  // d leaves, e comes in
        // The model a has already left the list, so from here on its changes reach the dictionary
        // alone. SetItem with a new key adds and hooks just as Add does.
        dict.SetItem("new", a);
        // The edits above raised events too; the counts restart so that the next ones come from
        // the models alone.
        listRaised = dictRaised = 0;
        for (const auto& m : {a, b, c, d, e}) m->changed.Raise();
        EXPECT_EQ(listRaised, 1) << "only c";
        EXPECT_EQ(dictRaised, 2) << "only e and a";
        // Checked while both collections still exist: the models that were replaced or removed are
        // released at that moment, not when the collection is destroyed.
        EXPECT_EQ(b->changed.Count(), 0u);
        EXPECT_EQ(d->changed.Count(), 0u);
        listRaised = dictRaised = 0;
    }
    for (const auto& m : {a, b, c, d, e}) {
        EXPECT_EQ(m->changed.Count(), 0u);
        m->changed.Raise();
    }
    EXPECT_EQ(listRaised + dictRaised, 0) << "the destructors raise nothing";
}

TEST(ObservableCollections, PairsAndCopying) {
    ObservableList<int> list;
    list.Add(1);
    list.Add(2);
    std::vector<int> out(4, 0);
    list.CopyTo(out, 1);
    EXPECT_EQ(out, (std::vector<int>{0, 1, 2, 0}));
    // Starting at 3 leaves one slot for two elements, which is an invalid argument, whereas 5 lies
    // beyond the target's four elements and is out of range.
    EXPECT_THROW(list.CopyTo(out, 3), std::invalid_argument);
    EXPECT_THROW(list.CopyTo(out, 5), std::out_of_range);

    ObservableDict<std::string, int> dict;
    int raised = 0;
    auto token = dict.Changed.Subscribe([&] { ++raised; });
    dict.Add(std::pair<std::string, int>("a", 1));
    EXPECT_TRUE(dict.Contains(std::pair<std::string, int>("a", 1)));
    // The value has to match as well as the key.
    EXPECT_FALSE(dict.Contains(std::pair<std::string, int>("a", 2)));
    std::vector<std::pair<std::string, int>> pairs(1);
    // Removing by pair and copying out are refused with an error, and the checks after them show
    // that the entry stays and no event is raised.
    EXPECT_THROW(dict.Remove(std::pair<std::string, int>("a", 1)), NotImplementedError);
    EXPECT_THROW(dict.CopyTo(pairs, 0), NotImplementedError);
    EXPECT_EQ(dict.Count(), 1u);
    EXPECT_EQ(raised, 1);
}

TEST(ObservableList, DestructorRaisesNothingAndUnhooks) {
    auto a = std::make_shared<Model>();
    int raised = 0;
    {
        ObservableList<std::shared_ptr<Model>> list;
        list.Add(a);
        auto token = list.Changed.Subscribe([&] { ++raised; });
    }
    EXPECT_EQ(a->changed.Count(), 0u);
    a->changed.Raise();
    EXPECT_EQ(raised, 0);
}

TEST(ObservableDict, AddRemoveClearAndStorage) {
    ObservableDict<std::string, int> dict;
    int raised = 0;
    auto token = dict.Changed.Subscribe([&] { ++raised; });
    dict.Add("a", 1);
    // A duplicate key throws before anything changes, so the count of events stays at 1. SetItem
    // is the call that may overwrite.
    EXPECT_THROW(dict.Add("a", 2), std::invalid_argument);
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(dict.Remove("zz"));
    EXPECT_EQ(raised, 1);
    dict.SetItem("b", 2);
    EXPECT_EQ(raised, 2);

    dict.OnBeforeSave();
    ObservableDict<std::string, int> copy;
    EXPECT_TRUE(dict.HasStoredArrays());
    // Loading rebuilds the entries from the stored arrays and then drops the arrays.
    dict.OnAfterLoad();
    EXPECT_EQ(dict.Count(), 2u);
    EXPECT_FALSE(dict.HasStoredArrays());

    dict.Clear();
    // Two events came from the edits and the third from Clear: saving and loading raised none.
    EXPECT_EQ(raised, 3);
    dict.OnBeforeSave();  // empty: no arrays stored
    EXPECT_FALSE(dict.HasStoredArrays());
}

// The template has the same name as its namespace, so a short name keeps the tests readable.
class IntTable : public SerializableDictionary::SerializableDictionary<std::string, int> {};

TEST(SerializableDictionary, LoadsLastValueAtFirstPlace) {
    IntTable t;
    // The second "a" overwrites 1 with 3 but keeps the first position, so the result is a = 3,
    // then b = 2.
    t.SetStoredArrays({"a", "b", "a"}, {1, 2, 3});
    t.OnAfterLoad();
    ASSERT_EQ(t.Count(), 2u);
    EXPECT_EQ(t["a"], 3);
    EXPECT_EQ(t["b"], 2);
    EXPECT_EQ(t.Keys().front(), "a");
    EXPECT_FALSE(t.StoredKeys().has_value());
}

// Three keys against two values load nothing, not even the two complete pairs, and the arrays are
// kept so that the stored data is not lost.
TEST(SerializableDictionary, MismatchedArraysLeaveDictionaryAndArrays) {
    IntTable t;
    t.SetStoredArrays({"a", "b", "c"}, {1, 2});
    t.OnAfterLoad();
    EXPECT_EQ(t.Count(), 0u);
    EXPECT_TRUE(t.StoredKeys().has_value());
}

TEST(SerializableDictionary, SaveThenLoadKeepsPairsAndOrder) {
    IntTable t;
    t.Add("z", 1);
    t.Add("a", 2);
    // Overwriting keeps the key in its place, so z stays in front of a.
    t.SetItem("z", 5);
    EXPECT_THROW(t.Add("a", 9), std::invalid_argument);
    t.OnBeforeSave();
    const auto keys = *t.StoredKeys();
    // Saving again replaces the arrays and does not append to them.
    t.OnBeforeSave();
    EXPECT_EQ(*t.StoredKeys(), keys);
    t.OnAfterLoad();
    EXPECT_EQ(t.Keys(), (std::vector<std::string>{"z", "a"}));
    EXPECT_EQ(t["z"], 5);
    int v = -1;
    EXPECT_FALSE(t.TryGetValue("missing", v));
    // A failed lookup resets the output to the type's default, so the earlier -1 does not survive.
    EXPECT_EQ(v, 0);
    // Reading an absent key throws and does not insert it, unlike operator[] of std::map.
    EXPECT_THROW(t["missing"], KeyNotFoundError);
    try {
        (void)t["missing"];
    } catch (const KeyNotFoundError& e) {
        EXPECT_STREQ(e.what(), "The given key 'missing' was not present in the dictionary.");
    }
}

// An empty table still stores arrays of length zero, where ObservableDict stores none.
TEST(SerializableDictionary, EmptySavesEmptyArrays) {
    IntTable t;
    t.OnBeforeSave();
    ASSERT_TRUE(t.StoredKeys().has_value());
    EXPECT_TRUE(t.StoredKeys()->empty());
    t.OnAfterLoad();
    EXPECT_EQ(t.Count(), 0u);
    EXPECT_FALSE(t.StoredKeys().has_value());
}

TEST(SerializableDictionary, StorageFormWrapsEachValue) {
    SerializableDictionary::SerializableDictionaryWithStorage<int, std::string> t;
    t.Add(1, "one");
    t.OnBeforeSave();
    ASSERT_EQ(t.StoredValues()->size(), 1u);
    // The stored form puts each value in a small object with a data member, and loading takes it
    // out again.
    EXPECT_EQ((*t.StoredValues())[0].data, "one");
    t.OnAfterLoad();
    EXPECT_EQ(t[1], "one");
}

TEST(SerializableDictionary, PairOperations) {
    IntTable t;
    t.Add(std::pair<std::string, int>("a", 1));
    t.Add("b", 2);
    EXPECT_TRUE(t.Contains(std::pair<std::string, int>("a", 1)));
    EXPECT_FALSE(t.Contains(std::pair<std::string, int>("a", 2)));
    // Key and value must both match for a pair to be removed, so a wrong value leaves the entry in
    // place.
    EXPECT_FALSE(t.Remove(std::pair<std::string, int>("a", 2)));
    EXPECT_TRUE(t.Remove(std::pair<std::string, int>("a", 1)));
    t.Add("c", 3);
    std::vector<std::pair<std::string, int>> out(3);
    t.CopyTo(out, 1);
    EXPECT_EQ(out[1], (std::pair<std::string, int>("b", 2)));
    EXPECT_EQ(out[2], (std::pair<std::string, int>("c", 3)));
    // Two entries do not fit into the one slot left from index 2.
    EXPECT_THROW(t.CopyTo(out, 2), std::invalid_argument);
    EXPECT_FALSE(t.IsReadOnly());
}

TEST(SerializableDictionary, UntypedViewChecksTypes) {
    IntTable t;
    IUntypedDictionary& view = t.Untyped();
    view.Add(std::string("a"), 1);
    view.Set("b", 2);  // a text literal is a string key
    // Set replaces the value of an existing key and keeps its position, so "a" still comes first
    // below.
    view.Set(std::string("a"), 5);
    EXPECT_EQ(t["a"], 5);
    EXPECT_EQ(std::any_cast<int>(view.Get(std::string("b"))), 2);
    EXPECT_TRUE(view.Contains(std::string("a")));
    EXPECT_EQ(view.Count(), 2u);
    ASSERT_EQ(view.Keys().size(), 2u);
    EXPECT_EQ(std::any_cast<std::string>(view.Keys()[0]), "a");
    EXPECT_EQ(std::any_cast<int>(view.Values()[1]), 2);
    const auto entries = view.GetEnumerator();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(std::any_cast<std::string>(entries[1].Key), "b");
    std::vector<std::any> out(2);
    view.CopyTo(out, 0);
    EXPECT_EQ((std::any_cast<std::pair<std::string, int>>(out[0])), (std::pair<std::string, int>("a", 5)));

    EXPECT_THROW(view.Add(1, 1), std::invalid_argument);
    // A double is refused for an int value; nothing is converted.
    EXPECT_THROW(view.Set(std::string("c"), 2.5), std::invalid_argument);
    // A key of the wrong type throws even from Contains, which could have answered false. A key of
    // the right type that is absent gives KeyNotFoundError on Get.
    EXPECT_THROW(view.Contains(3), std::invalid_argument);
    EXPECT_THROW(view.Get(std::string("zz")), KeyNotFoundError);
    EXPECT_FALSE(view.IsReadOnly());
    EXPECT_FALSE(view.IsFixedSize());
    EXPECT_FALSE(view.IsSynchronized());
    EXPECT_EQ(view.SyncRoot(), &t.Live());
    view.Remove(std::string("a"));
    // Removing an absent key through this view does nothing and does not throw.
    view.Remove(std::string("absent"));
    EXPECT_EQ(t.Keys(), std::vector<std::string>{"b"});
    view.Clear();
    EXPECT_EQ(t.Count(), 0u);
}

TEST(SerializableDictionary, GeneralSerializerRoundTripsOnItsCompletionNotice) {
    IntTable t;
    t.Add("z", 1);
    t.Add("a", 2);
    SerializationInfo info;
    t.GetObjectData(info);
    SerializableDictionary::SerializableDictionary<std::string, int> back(info);
    EXPECT_EQ(back.Count(), 0u) << "filled once deserialization completes";
    // The constructor keeps the serialized data without reading entries from it; this call fills
    // the table, in the saved order. Code that reads earlier sees an empty table.
    back.OnDeserialization();
    EXPECT_EQ(back.Keys(), (std::vector<std::string>{"z", "a"}));
    EXPECT_EQ(back["a"], 2);
}

}  // namespace
