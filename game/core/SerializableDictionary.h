#pragma once

#include <any>
#include <cstddef>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/ComponentType.h"
#include "game/core/IUntypedDictionary.h"
#include "game/core/InsertionOrderedMap.h"

namespace KestrumUtils::SerializableDictionary {

// What the general object serializer stores of an object: named values.
using SerializationInfo = nlohmann::ordered_json;

// A live dictionary's state in the general serializer's form; keys and values must convert to JSON.
template <class Map>
void WritePairs(const Map& map, SerializationInfo& info) {
    using K = std::remove_cvref_t<decltype(map.begin()->first)>;
    using V = std::remove_cvref_t<decltype(map.begin()->second)>;
    if constexpr (std::is_constructible_v<SerializationInfo, const K&> && std::is_constructible_v<SerializationInfo, const V&>) {
        SerializationInfo pairs = SerializationInfo::array();
        for (const auto& [k, v] : map) pairs.push_back(SerializationInfo::object({{"Key", k}, {"Value", v}}));
        info["KeyValuePairs"] = std::move(pairs);
    } else {
        throw std::invalid_argument(fmt::format("{0} to {1} pairs cannot be written by the general serializer",
                                                engine::FullTypeName<K>(), engine::FullTypeName<V>()));
    }
}

// Root of every storable dictionary, so code can refer to one without type arguments.
class SerializableDictionaryBase {
public:
    virtual ~SerializableDictionaryBase() = default;
    // Root of the value wrappers.
    struct Storage {
        virtual ~Storage() = default;
    };

    // The live dictionary: a plain hash dictionary that keeps first-insertion order.
    template <class K, class V>
    class Dictionary : public InsertionOrderedMap<K, V> {
    public:
        Dictionary() = default;
        explicit Dictionary(const InsertionOrderedMap<K, V>& other) : InsertionOrderedMap<K, V>(other) {}
        // Rebuilt from the general serializer's stored state once its completion notice arrives.
        explicit Dictionary(const SerializationInfo& info) : _pending(info) {}

        void GetObjectData(SerializationInfo& info) const { WritePairs(*this, info); }
        void OnDeserialization() {
            if (!_pending) return;
            SerializationInfo info = std::move(*_pending);
            _pending.reset();
            this->Clear();
            const auto it = info.find("KeyValuePairs");
            if (it == info.end() || !it->is_array()) return;
            for (const auto& pair : *it) this->Add(pair.at("Key").template get<K>(), pair.at("Value").template get<V>());
        }

    private:
        std::optional<SerializationInfo> _pending;
    };
};

// The generic base (C++ can't give a class and a class template one name, hence the T suffix): a
// dictionary whose stored form is a key array and a parallel value array, written just before
// the owner is stored and turned back into the live dictionary just after it is loaded.
template <class TKey, class TValue, class TValueStorage>
class SerializableDictionaryBaseT : public SerializableDictionaryBase, public IUntypedDictionary {
public:
    using LiveDictionary = SerializableDictionaryBase::Dictionary<TKey, TValue>;
    using Pair = std::pair<TKey, TValue>;

    SerializableDictionaryBaseT() = default;
    explicit SerializableDictionaryBaseT(const InsertionOrderedMap<TKey, TValue>& other) : m_dict(other) {}
    explicit SerializableDictionaryBaseT(const SerializationInfo& info) : m_dict(info) {}

    // A missing key is a KeyNotFoundError.
    const TValue& operator[](const TKey& key) const { return m_dict.At(key); }
    TValue& operator[](const TKey& key) { return m_dict.At(key); }
    void SetItem(const TKey& key, TValue value) { m_dict.Set(key, std::move(value)); }
    void Add(const TKey& key, TValue value) { m_dict.Add(key, std::move(value)); }
    void Add(const Pair& pair) { m_dict.Add(pair.first, pair.second); }
    bool ContainsKey(const TKey& key) const { return m_dict.ContainsKey(key); }
    bool TryGetValue(const TKey& key, TValue& out) const { return m_dict.TryGetValue(key, out); }
    bool Remove(const TKey& key) { return m_dict.Remove(key); }
    void Clear() { m_dict.Clear(); }
    std::size_t Count() const { return m_dict.Count(); }
    bool IsReadOnly() const { return false; }
    std::vector<TKey> Keys() const { return m_dict.Keys(); }
    std::vector<TValue> Values() const { return m_dict.Values(); }
    bool Contains(const TKey& key, const TValue& value) const {
        const TValue* v = m_dict.Find(key);
        return v && *v == value;
    }
    bool Contains(const Pair& pair) const { return Contains(pair.first, pair.second); }
    // Removes the pair only when both key and value match.
    bool Remove(const TKey& key, const TValue& value) { return Contains(key, value) && m_dict.Remove(key); }
    bool Remove(const Pair& pair) { return Remove(pair.first, pair.second); }
    // Copies the pairs into the array from the start index on; the array must have room for all.
    void CopyTo(std::span<Pair> array, std::size_t arrayIndex) const {
        CheckRoom(array.size(), arrayIndex);
        for (const auto& pair : m_dict) array[arrayIndex++] = pair;
    }
    void CopyFrom(const InsertionOrderedMap<TKey, TValue>& other) {
        m_dict.Clear();
        for (const auto& [k, v] : other) m_dict.Set(k, v);
    }
    const LiveDictionary& Live() const { return m_dict; }
    auto begin() const { return m_dict.begin(); }
    auto end() const { return m_dict.end(); }
    auto begin() { return m_dict.begin(); }
    auto end() { return m_dict.end(); }

    // The untyped view.
    IUntypedDictionary& Untyped() { return *this; }
    const IUntypedDictionary& Untyped() const { return *this; }

    // The general serializer's write hook and completion notice.
    void GetObjectData(SerializationInfo& info) const { m_dict.GetObjectData(info); }
    void OnDeserialization() { m_dict.OnDeserialization(); }

    void OnBeforeSave() {
        const std::size_t n = m_dict.Count();
        m_keys.emplace(n);
        m_values.emplace(n);
        std::size_t i = 0;
        for (const auto& [k, v] : m_dict) {
            (*m_keys)[i] = k;
            SetValue(*m_values, i, v);
            ++i;
        }
    }

    void OnAfterLoad() {
        if (!m_keys || !m_values || m_keys->size() != m_values->size()) return;
        m_dict.Clear();
        for (std::size_t i = 0; i < m_keys->size(); ++i) m_dict.Set((*m_keys)[i], GetValue(*m_values, i));
        m_keys.reset();
        m_values.reset();
    }

    template <class Archive>
    void Fields(Archive& ar) {
        if (!ar.Writing()) {
            m_keys.emplace();
            m_values.emplace();
        }
        if (m_keys) ar.Field("m_keys", *m_keys);
        if (m_values) ar.Field("m_values", *m_values);
        // Arrays that don't pair up would load as an empty table and fail much later, far from
        // the data; refuse the scene here instead.
        if (ar.Reading() && !ar.Failed() && m_keys && m_values && m_keys->size() != m_values->size())
            ar.Fail(MismatchMessage(ar.ReadingComponent(), ar.Path(), m_keys->size(), m_values->size()));
    }

    // The stored arrays, present from a save until the next load.
    const std::optional<std::vector<TKey>>& StoredKeys() const { return m_keys; }
    const std::optional<std::vector<TValueStorage>>& StoredValues() const { return m_values; }
    void SetStoredArrays(std::vector<TKey> keys, std::vector<TValueStorage> values) {
        m_keys = std::move(keys);
        m_values = std::move(values);
    }

protected:
    virtual void SetValue(std::vector<TValueStorage>& storage, std::size_t i, const TValue& value) = 0;
    virtual TValue GetValue(const std::vector<TValueStorage>& storage, std::size_t i) const = 0;

    std::any UntypedGet(const std::any& key) const override { return std::any(m_dict.At(KeyOf(key))); }
    void UntypedSet(const std::any& key, const std::any& value) override { m_dict.Set(KeyOf(key), ValueOf(value)); }
    std::vector<std::any> UntypedKeys() const override {
        std::vector<std::any> out;
        out.reserve(m_dict.Count());
        for (const auto& pair : m_dict) out.emplace_back(pair.first);
        return out;
    }
    std::vector<std::any> UntypedValues() const override {
        std::vector<std::any> out;
        out.reserve(m_dict.Count());
        for (const auto& pair : m_dict) out.emplace_back(pair.second);
        return out;
    }
    bool UntypedContains(const std::any& key) const override { return m_dict.ContainsKey(KeyOf(key)); }
    void UntypedAdd(const std::any& key, const std::any& value) override { m_dict.Add(KeyOf(key), ValueOf(value)); }
    void UntypedClear() override { m_dict.Clear(); }
    std::vector<DictionaryEntry> UntypedEntries() const override {
        std::vector<DictionaryEntry> out;
        out.reserve(m_dict.Count());
        for (const auto& [k, v] : m_dict) out.push_back(DictionaryEntry{k, v});
        return out;
    }
    void UntypedRemove(const std::any& key) override { m_dict.Remove(KeyOf(key)); }
    void UntypedCopyTo(std::span<std::any> array, std::size_t arrayIndex) const override {
        CheckRoom(array.size(), arrayIndex);
        for (const auto& pair : m_dict) array[arrayIndex++] = Pair(pair);
    }
    std::size_t UntypedCount() const override { return m_dict.Count(); }
    const void* UntypedSyncRoot() const override { return &m_dict; }

private:
    static std::string MismatchMessage(const std::string& owner, std::string_view path, std::size_t keys,
                                       std::size_t values) {
        // The table by its place under the owner's fields ("Variations/m_values/0" for a nested one).
        std::string_view table = path;
        if (const auto at = path.rfind("/fields/"); at != std::string_view::npos) table = path.substr(at + 8);
        else if (const auto slash = path.rfind('/'); slash != std::string_view::npos) table = path.substr(slash + 1);
        return fmt::format("{0}{1}the table {2} has {3} keys in m_keys but {4} values in m_values; each key needs "
                           "exactly one value",
                           owner, owner.empty() ? "" : ": ", table, keys, values);
    }
    void CheckRoom(std::size_t size, std::size_t arrayIndex) const {
        if (arrayIndex > size) throw std::out_of_range("Index was out of range.");
        if (size - arrayIndex < m_dict.Count()) throw std::invalid_argument("Destination array was not long enough.");
    }
    template <class T>
    static T Unbox(const std::any& boxed, const char* what) {
        if (const T* t = std::any_cast<T>(&boxed)) return *t;
        if constexpr (std::is_same_v<T, std::string>) {
            if (const char* const* s = std::any_cast<const char*>(&boxed)) return std::string(*s);
        }
        throw std::invalid_argument(fmt::format("The {0} is not of type {1} and cannot be used in this dictionary.", what,
                                                engine::FullTypeName<T>()));
    }
    static TKey KeyOf(const std::any& key) { return Unbox<TKey>(key, "key"); }
    static TValue ValueOf(const std::any& value) { return Unbox<TValue>(value, "value"); }

    LiveDictionary m_dict;
    std::optional<std::vector<TKey>> m_keys;
    std::optional<std::vector<TValueStorage>> m_values;
};

// The form every table of the game uses: the stored value is the value itself.
template <class TKey, class TValue>
class SerializableDictionary : public SerializableDictionaryBaseT<TKey, TValue, TValue> {
public:
    using SerializableDictionaryBaseT<TKey, TValue, TValue>::SerializableDictionaryBaseT;

protected:
    void SetValue(std::vector<TValue>& storage, std::size_t i, const TValue& value) override { storage[i] = value; }
    TValue GetValue(const std::vector<TValue>& storage, std::size_t i) const override { return storage[i]; }
};

// The wrapper a value goes into when the stored form can't hold it directly.
template <class T>
struct SerializableDictionaryStorage : SerializableDictionaryBase::Storage {
    T data{};
    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("data", data);
    }
};

// The form with storage objects: each saved pair gets a new wrapper (the C++ name differs from the
// two-argument form because class templates can't share a name across arities).
template <class TKey, class TValue, class TValueStorage = SerializableDictionaryStorage<TValue>>
class SerializableDictionaryWithStorage : public SerializableDictionaryBaseT<TKey, TValue, TValueStorage> {
public:
    using SerializableDictionaryBaseT<TKey, TValue, TValueStorage>::SerializableDictionaryBaseT;

protected:
    void SetValue(std::vector<TValueStorage>& storage, std::size_t i, const TValue& value) override {
        storage[i] = TValueStorage();
        storage[i].data = value;
    }
    TValue GetValue(const std::vector<TValueStorage>& storage, std::size_t i) const override { return storage[i].data; }
};

}  // namespace KestrumUtils::SerializableDictionary
