#pragma once

#include <cstddef>
#include <list>
#include <utility>

namespace KestrumNavigation::Models {

// A double-ended wait list, front to back. The managers take entries only from the front, so
// pushed entries come out first (most recent first) and enqueued ones after them in arrival order.
template <class T>
class StackQueue {
public:
    StackQueue() = default;
    template <class Range>
    explicit StackQueue(const Range& items) : _items(std::begin(items), std::end(items)) {}

    void Push(T item) { _items.push_front(std::move(item)); }
    void Enqueue(T item) { _items.push_back(std::move(item)); }
    // The front entry, removed; T's default when empty.
    T Pop() {
        if (_items.empty()) return T{};
        T item = std::move(_items.front());
        _items.pop_front();
        return item;
    }
    // The back entry, removed; T's default when empty.
    T Dequeue() {
        if (_items.empty()) return T{};
        T item = std::move(_items.back());
        _items.pop_back();
        return item;
    }
    // The front or back entry in place; null when empty.
    const T* PeekStack() const { return _items.empty() ? nullptr : &_items.front(); }
    const T* PeekQueue() const { return _items.empty() ? nullptr : &_items.back(); }
    T* PeekStack() { return _items.empty() ? nullptr : &_items.front(); }

    std::size_t Count() const { return _items.size(); }
    bool Empty() const { return _items.empty(); }
    void Clear() { _items.clear(); }
    bool CheckIfExists(const T& item) const {
        for (const T& x : _items)
            if (x == item) return true;
        return false;
    }

    auto begin() const { return _items.begin(); }
    auto end() const { return _items.end(); }

private:
    std::list<T> _items;
};

}  // namespace KestrumNavigation::Models
