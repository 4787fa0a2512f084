#pragma once

#include <algorithm>
#include <cstddef>
#include <span>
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
    // Replaces the item: the old one is unhooked and the new one hooked, so a model that has
    // left the list can never reach it again.
    void SetAt(std::size_t i, T item) {
        T& slot = _list.at(i);
        Unhook(slot);
        slot = std::move(item);
        Hook(slot);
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
        // Unhooked before the raise: a listener that throws must not leave it hooked.
        Unhook(*it);
        _list.erase(it);
        RaiseChangedEvent();
        return true;
    }
    void RemoveAt(std::size_t i) {
        if (i >= _list.size()) throw std::out_of_range("Index was out of range.");
        Unhook(_list[i]);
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
    // Copies the items into the array from the start index on; the array must have room for all.
    void CopyTo(std::span<T> array, std::size_t arrayIndex) const {
        if (arrayIndex > array.size()) throw std::out_of_range("Index was out of range.");
        if (array.size() - arrayIndex < _list.size())
            throw std::invalid_argument("Destination array was not long enough.");
        std::copy(_list.begin(), _list.end(), array.begin() + static_cast<std::ptrdiff_t>(arrayIndex));
    }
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
