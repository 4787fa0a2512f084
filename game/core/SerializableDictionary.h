#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "game/core/InsertionOrderedMap.h"

namespace KestrumUtils::SerializableDictionary {

// Root of every storable dictionary, so code can refer to one without type arguments.
class SerializableDictionaryBase {
public:
    virtual ~SerializableDictionaryBase() = default;
    // Root of the value wrappers.
    struct Storage {
        virtual ~Storage() = default;
    };
    template <class K, class V>
    using Dictionary = InsertionOrderedMap<K, V>;
};

// The generic base (C++ can't give a class and a class template one name, hence the T suffix): a
// dictionary whose stored form is a key array and a parallel value array, written just before
// the owner is stored and turned back into the live dictionary just after it is loaded.
template <class TKey, class TValue, class TValueStorage>
class SerializableDictionaryBaseT : public SerializableDictionaryBase {
public:
    using LiveDictionary = SerializableDictionaryBase::Dictionary<TKey, TValue>;

    SerializableDictionaryBaseT() = default;
    explicit SerializableDictionaryBaseT(const LiveDictionary& other) : m_dict(other) {}

    const TValue& operator[](const TKey& key) const { return m_dict.At(key); }
    TValue& operator[](const TKey& key) { return m_dict.At(key); }
    void SetItem(const TKey& key, TValue value) { m_dict.Set(key, std::move(value)); }
    void Add(const TKey& key, TValue value) { m_dict.Add(key, std::move(value)); }
    bool ContainsKey(const TKey& key) const { return m_dict.ContainsKey(key); }
    bool TryGetValue(const TKey& key, TValue& out) const { return m_dict.TryGetValue(key, out); }
    bool Remove(const TKey& key) { return m_dict.Remove(key); }
    void Clear() { m_dict.Clear(); }
    std::size_t Count() const { return m_dict.Count(); }
    std::vector<TKey> Keys() const { return m_dict.Keys(); }
    std::vector<TValue> Values() const { return m_dict.Values(); }
    bool Contains(const TKey& key, const TValue& value) const {
        const TValue* v = m_dict.Find(key);
        return v && *v == value;
    }
    bool Remove(const TKey& key, const TValue& value) { return Contains(key, value) && m_dict.Remove(key); }
    void CopyFrom(const LiveDictionary& other) {
        m_dict.Clear();
        for (const auto& [k, v] : other) m_dict.Set(k, v);
    }
    const LiveDictionary& Live() const { return m_dict; }
    auto begin() const { return m_dict.begin(); }
    auto end() const { return m_dict.end(); }
    auto begin() { return m_dict.begin(); }
    auto end() { return m_dict.end(); }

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

private:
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
