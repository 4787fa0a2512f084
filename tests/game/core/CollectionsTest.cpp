#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/core/ObservableDict.h"
#include "game/core/ObservableList.h"
#include "game/core/SerializableDictionary.h"

namespace {

using namespace KestrumUtils;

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
    a->changed.Raise();
    EXPECT_EQ(raised, 3);
    EXPECT_TRUE(list.Remove(a));
    EXPECT_EQ(raised, 4);
    a->changed.Raise();  // unhooked
    EXPECT_EQ(raised, 4);
    EXPECT_FALSE(list.Remove(a));
    EXPECT_EQ(raised, 4);
    list.RemoveAt(0);  // b stays hooked
    EXPECT_EQ(raised, 5);
    b->changed.Raise();
    EXPECT_EQ(raised, 6);
    list.Clear();  // empty: still raises once
    EXPECT_EQ(raised, 7);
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
    EXPECT_THROW(dict.Add("a", 2), std::invalid_argument);
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(dict.Remove("zz"));
    EXPECT_EQ(raised, 1);
    dict.SetItem("b", 2);
    EXPECT_EQ(raised, 2);

    dict.OnBeforeSave();
    ObservableDict<std::string, int> copy;
    EXPECT_TRUE(dict.HasStoredArrays());
    dict.OnAfterLoad();
    EXPECT_EQ(dict.Count(), 2u);
    EXPECT_FALSE(dict.HasStoredArrays());

    dict.Clear();
    EXPECT_EQ(raised, 3);
    dict.OnBeforeSave();  // empty: no arrays stored
    EXPECT_FALSE(dict.HasStoredArrays());
}

class IntTable : public SerializableDictionary::SerializableDictionary<std::string, int> {};

TEST(SerializableDictionary, LoadsLastValueAtFirstPlace) {
    IntTable t;
    t.SetStoredArrays({"a", "b", "a"}, {1, 2, 3});
    t.OnAfterLoad();
    ASSERT_EQ(t.Count(), 2u);
    EXPECT_EQ(t["a"], 3);
    EXPECT_EQ(t["b"], 2);
    EXPECT_EQ(t.Keys().front(), "a");
    EXPECT_FALSE(t.StoredKeys().has_value());
}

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
    t.SetItem("z", 5);
    EXPECT_THROW(t.Add("a", 9), std::invalid_argument);
    t.OnBeforeSave();
    const auto keys = *t.StoredKeys();
    t.OnBeforeSave();
    EXPECT_EQ(*t.StoredKeys(), keys);
    t.OnAfterLoad();
    EXPECT_EQ(t.Keys(), (std::vector<std::string>{"z", "a"}));
    EXPECT_EQ(t["z"], 5);
    int v = -1;
    EXPECT_FALSE(t.TryGetValue("missing", v));
    EXPECT_EQ(v, 0);
    EXPECT_THROW(t["missing"], std::out_of_range);
}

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
    EXPECT_EQ((*t.StoredValues())[0].data, "one");
    t.OnAfterLoad();
    EXPECT_EQ(t[1], "one");
}

}  // namespace
