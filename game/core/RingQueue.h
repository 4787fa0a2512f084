#pragma once

#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

// A first-in first-out queue on one buffer that wraps around: taking from the front and adding at
// the back reuse the same slots, so a pool cycling its copies touches the heap only when it holds
// more than ever before (a deque frees and makes blocks as its items move along).
template <class T>
class RingQueue {
public:
    bool empty() const { return _size == 0; }
    std::size_t size() const { return _size; }
    T& front() { return _slots[_head]; }
    const T& front() const { return _slots[_head]; }

    template <class... Args>
    void emplace_back(Args&&... args) {
        if (_size == _slots.size()) Grow();
        _slots[(_head + _size) % _slots.size()] = T(std::forward<Args>(args)...);
        ++_size;
    }
    void pop_front() {
        _slots[_head] = T();
        _head = (_head + 1) % _slots.size();
        --_size;
    }
    void clear() {
        _slots.clear();
        _head = _size = 0;
    }
    void reserve(std::size_t n) {
        if (n > _slots.size()) Resize(n);
    }

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;

        const_iterator(const RingQueue* q, std::size_t i) : _q(q), _i(i) {}
        const T& operator*() const { return _q->_slots[(_q->_head + _i) % _q->_slots.size()]; }
        const T* operator->() const { return &**this; }
        const_iterator& operator++() {
            ++_i;
            return *this;
        }
        bool operator==(const const_iterator& o) const { return _i == o._i; }
        bool operator!=(const const_iterator& o) const { return _i != o._i; }

    private:
        const RingQueue* _q;
        std::size_t _i;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, _size}; }

private:
    void Grow() { Resize(_slots.empty() ? 8 : _slots.size() * 2); }
    void Resize(std::size_t n) {
        std::vector<T> slots(n);
        for (std::size_t i = 0; i < _size; ++i) slots[i] = std::move(_slots[(_head + i) % _slots.size()]);
        _slots = std::move(slots);
        _head = 0;
    }

    std::vector<T> _slots;
    std::size_t _head = 0;
    std::size_t _size = 0;
};
