/*
 * Keeps the pairs in a vector, in order of first insertion, and a hash index from each key to its
 * position there. Lookups go through the index, and enumeration walks the vector alone. Every
 * change must keep the two in step: each key is in both, and its index value is the pair's current
 * position. Adding or removing a pair can move the others, so references, pointers and iterators
 * handed out earlier must not be kept across such calls.
 */
#pragma once

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

#include "game/core/KeyNotFoundError.h"

namespace KestrumUtils {

// A hash map that enumerates its pairs in the order their keys were first added; replacing a
// value keeps the key's place. Lookup tables rebuilt from stored arrays keep their stored order.
template <class K, class V, class Hash = std::hash<K>>
class InsertionOrderedMap {
public:
    using value_type = std::pair<K, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    std::size_t Count() const { return _items.size(); }
    bool Empty() const { return _items.empty(); }
    bool ContainsKey(const K& key) const { return _index.count(key) != 0; }

    // Adds; a key already present is an error and changes nothing.
    void Add(const K& key, V value) {
        if (ContainsKey(key)) throw std::invalid_argument("An item with the same key has already been added.");
        // The size before the append is the position the new pair is about to take.
        _index.emplace(key, _items.size());
        _items.emplace_back(key, std::move(value));
    }
    // Adds or replaces.
    void Set(const K& key, V value) {
        if (auto it = _index.find(key); it != _index.end()) {
            _items[it->second].second = std::move(value);
            return;
        }
        Add(key, std::move(value));
    }
    // Never inserts, unlike operator[] of the standard maps: a missing key throws. Use Find where
    // absence is normal.
    V& At(const K& key) {
        auto it = _index.find(key);
        if (it == _index.end()) throw KeyNotFoundError::For(key);
        return _items[it->second].second;
    }
    // The cast is sound because the non-const At changes nothing itself; the result is const again
    // on return.
    const V& At(const K& key) const { return const_cast<InsertionOrderedMap*>(this)->At(key); }
    V* Find(const K& key) {
        auto it = _index.find(key);
        return it == _index.end() ? nullptr : &_items[it->second].second;
    }
    const V* Find(const K& key) const { return const_cast<InsertionOrderedMap*>(this)->Find(key); }
    bool TryGetValue(const K& key, V& out) const {
        if (const V* v = Find(key)) {
            out = *v;
            return true;
        }
        // A miss overwrites out with a default value, so V must be default constructible and the
        // caller's earlier value is lost.
        out = V{};
        return false;
    }
    // Costs time linear in the map's size, since later pairs shift down and the whole index is
    // scanned.
    bool Remove(const K& key) {
        auto it = _index.find(key);
        if (it == _index.end()) return false;
        // Copied out first, because erasing the index entry invalidates the iterator.
        const std::size_t at = it->second;
        _index.erase(it);
        _items.erase(_items.begin() + static_cast<std::ptrdiff_t>(at));
        // Closes the gap in the index: with A, B, C at 0, 1, 2, removing A leaves B at 0 and C at
        // 1.
        for (auto& [k, i] : _index)
            if (i > at) --i;
        return true;
    }
    void Clear() {
        _items.clear();
        _index.clear();
    }
    std::vector<K> Keys() const {
        std::vector<K> out;
        out.reserve(_items.size());
        for (const auto& p : _items) out.push_back(p.first);
        return out;
    }
    std::vector<V> Values() const {
        std::vector<V> out;
        out.reserve(_items.size());
        for (const auto& p : _items) out.push_back(p.second);
        return out;
    }
    // The i-th pair in enumeration order.
    value_type& PairAt(std::size_t i) { return _items[i]; }
    const value_type& PairAt(std::size_t i) const { return _items[i]; }

    // Mutable iteration also exposes the key; change only the value, since the index would still
    // hold the old key.
    iterator begin() { return _items.begin(); }
    iterator end() { return _items.end(); }
    const_iterator begin() const { return _items.begin(); }
    const_iterator end() const { return _items.end(); }

private:
    std::vector<value_type> _items;
    std::unordered_map<K, std::size_t, Hash> _index;
};

}  // namespace KestrumUtils
