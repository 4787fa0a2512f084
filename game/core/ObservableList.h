#pragma once

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <vector>

#include "engine/core/Event.h"
#include "game/core/IObservableModel.h"

namespace KestrumUtils {

// A list that raises Changed after every change. Items that are observable models are hooked, so
// a change inside one raises Changed too.
template <class T>
class ObservableList {
public:
    engine::Event<> Changed;

    ObservableList() = default;
    ObservableList(const ObservableList& other) {
        for (const T& item : other._list) {
            _list.push_back(item);
            Hook(item);
        }
    }
    ObservableList& operator=(const ObservableList&) = delete;
    // Unhooks silently: listeners may be gone by now, so nothing is raised.
    ~ObservableList() {
        for (const T& item : _list) Unhook(item);
    }

    std::size_t Count() const { return _list.size(); }
    bool IsReadOnly() const { return false; }
    const T& operator[](std::size_t i) const { return _list.at(i); }
    // Replaces the item; the old one stays hooked and the new one is not hooked.
    void SetAt(std::size_t i, T item) {
        _list.at(i) = std::move(item);
        RaiseChangedEvent();
    }
    void Add(T item) {
        _list.push_back(item);
        RaiseChangedEvent();
        Hook(item);
    }
    bool Remove(const T& item) {
        auto it = std::find(_list.begin(), _list.end(), item);
        if (it == _list.end()) return false;
        T removed = *it;
        _list.erase(it);
        RaiseChangedEvent();
        Unhook(removed);
        return true;
    }
    // The removed item stays hooked.
    void RemoveAt(std::size_t i) {
        if (i >= _list.size()) throw std::out_of_range("Index was out of range.");
        _list.erase(_list.begin() + static_cast<std::ptrdiff_t>(i));
        RaiseChangedEvent();
    }
    void Clear() {
        while (!_list.empty()) {
            Unhook(_list.back());
            _list.pop_back();
        }
        RaiseChangedEvent();
    }
    bool Contains(const T& item) const { return std::find(_list.begin(), _list.end(), item) != _list.end(); }
    const std::vector<T>& Items() const { return _list; }
    auto begin() const { return _list.begin(); }
    auto end() const { return _list.end(); }

    void RaiseChangedEvent() { Changed.Raise(); }

private:
    void Hook(const T& item) {
        if (IObservableModel* m = detail::ModelOf(item)) m->PropertyChanged().Add(&ObservableList::RaiseChangedEvent, this);
    }
    void Unhook(const T& item) {
        if (IObservableModel* m = detail::ModelOf(item)) m->PropertyChanged().Remove(&ObservableList::RaiseChangedEvent, this);
    }

    std::vector<T> _list;
};

}  // namespace KestrumUtils
