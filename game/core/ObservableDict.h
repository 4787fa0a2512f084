#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <utility>
#include <stdexcept>
#include <vector>

#include "engine/core/Event.h"
#include "game/core/IObservableModel.h"
#include "game/core/InsertionOrderedMap.h"
#include "game/core/NotImplementedError.h"

namespace KestrumUtils {

// A dictionary that raises Changed after every change, hooking values that are observable models.
// Stored through two parallel arrays written just before saving and read back just after loading.
template <class K, class V>
class ObservableDict {
public:
    engine::Event<> Changed;

    ObservableDict() = default;
    ObservableDict(const ObservableDict& other) {
        for (const auto& [k, v] : other._dict) {
            _dict.Set(k, v);
            Hook(v);
        }
    }
    ObservableDict& operator=(const ObservableDict&) = delete;
    // Unhooks silently: listeners may be gone by now, so nothing is raised.
    ~ObservableDict() {
        for (const auto& [k, v] : _dict) Unhook(v);
    }

    const V& operator[](const K& key) const { return _dict.At(key); }
    // Sets the value: a replaced value is unhooked and the new one hooked, so a model that has
    // left the dictionary can never reach it again.
    void SetItem(const K& key, V value) {
        if (V* slot = _dict.Find(key)) {
            Unhook(*slot);
            *slot = std::move(value);
            Hook(*slot);
        } else {
            _dict.Add(key, std::move(value));
            Hook(*_dict.Find(key));
        }
        RaiseChangedEvent();
    }
    std::vector<K> Keys() const { return _dict.Keys(); }
    std::vector<V> Values() const { return _dict.Values(); }
    std::size_t Count() const { return _dict.Count(); }
    bool IsReadOnly() const { return false; }
    bool ContainsKey(const K& key) const { return _dict.ContainsKey(key); }
    bool TryGetValue(const K& key, V& out) const { return _dict.TryGetValue(key, out); }
    bool Contains(const K& key, const V& value) const {
        const V* v = _dict.Find(key);
        return v && *v == value;
    }
    bool Contains(const std::pair<K, V>& pair) const { return Contains(pair.first, pair.second); }
    void Add(const K& key, V value) {
        _dict.Add(key, value);  // throws on a present key, before anything is raised
        RaiseChangedEvent();
        Hook(value);
    }
    void Add(const std::pair<K, V>& pair) { Add(pair.first, pair.second); }
    bool Remove(const K& key) {
        const V* v = _dict.Find(key);
        if (!v) return false;
        Unhook(*v);
        _dict.Remove(key);
        RaiseChangedEvent();
        return true;
    }
    // Not supported by this dictionary.
    bool Remove(const std::pair<K, V>& /*pair*/) { throw NotImplementedError(); }
    void CopyTo(std::span<std::pair<K, V>> /*array*/, std::size_t /*arrayIndex*/) const { throw NotImplementedError(); }
    void Clear() {
        for (const auto& [k, v] : _dict) Unhook(v);
        _dict.Clear();
        RaiseChangedEvent();
    }
    auto begin() const { return _dict.begin(); }
    auto end() const { return _dict.end(); }

    void OnBeforeSave() {
        if (_dict.Count() > 0) {
            _keys = _dict.Keys();
            _values = _dict.Values();
        } else {
            _keys.reset();
            _values.reset();
        }
    }
    void OnAfterLoad() {
        if (_keys && _values) {
            // The loaded values replace the held ones, hooks included; nothing is raised.
            for (const auto& [k, v] : _dict) Unhook(v);
            _dict.Clear();
            for (std::size_t i = 0; i < _keys->size(); ++i)
                _dict.Set((*_keys)[i], i < _values->size() ? (*_values)[i] : V{});
            for (const auto& [k, v] : _dict) Hook(v);
        }
        _keys.reset();
        _values.reset();
    }
    template <class Archive>
    void Fields(Archive& ar) {
        if (!ar.Writing()) {
            _keys.emplace();
            _values.emplace();
        }
        if (_keys) ar.Field("_keys", *_keys);
        if (_values) ar.Field("_values", *_values);
    }
    bool HasStoredArrays() const { return _keys.has_value() && _values.has_value(); }

    void RaiseChangedEvent() { Changed.Raise(); }

private:
    void Hook(const V& v) {
        if (IObservableModel* m = detail::ModelOf(v)) m->PropertyChanged().Add(&ObservableDict::RaiseChangedEvent, this);
    }
    void Unhook(const V& v) {
        if (IObservableModel* m = detail::ModelOf(v)) m->PropertyChanged().Remove(&ObservableDict::RaiseChangedEvent, this);
    }

    InsertionOrderedMap<K, V> _dict;
    std::optional<std::vector<K>> _keys;
    std::optional<std::vector<V>> _values;
};

}  // namespace KestrumUtils
