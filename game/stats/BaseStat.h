#pragma once

#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>

#include "engine/core/Event.h"

namespace Qorvath::Plugins::QorvStats::Models {

// Raised when a stat is read or written as a type it does not hold.
class InvalidCastError : public std::runtime_error {
public:
    InvalidCastError() : std::runtime_error("Specified cast is not valid.") {}
    explicit InvalidCastError(const std::string& message) : std::runtime_error(message) {}
};

// How the store reads and writes a stat's value.
enum class StatKind { Int, Float, Long, Bool, String, Date, Structured };

template <class V>
class ValueStat;

// One saved value with its bounds and a dirty flag; raises Changed whenever the flag is set.
class BaseStat {
public:
    engine::Event<> Changed;

    BaseStat() = default;
    BaseStat(const BaseStat&) = delete;
    BaseStat& operator=(const BaseStat&) = delete;
    virtual ~BaseStat() = default;

    bool IsDirty() const { return _isDirty; }
    // Setting true raises Changed, also when the flag was already set.
    void SetIsDirty(bool dirty) {
        _isDirty = dirty;
        if (dirty) Changed.Raise();
    }
    // Clears the flag without raising anything (after a save).
    void ClearDirty() { _isDirty = false; }

    template <class T>
    T Get() const {
        ValidateType(typeid(T));
        return static_cast<const ValueStat<T>&>(*this).GetValue();
    }
    // Stores the value; answers whether it changed.
    template <class T>
    bool Set(const T& value) {
        ValidateType(typeid(T));
        return static_cast<ValueStat<T>&>(*this).SetValue(value);
    }

    virtual std::type_index GetStatType() const = 0;
    virtual StatKind Kind() const = 0;
    // The value as text, for log lines.
    virtual std::string ValueText() const = 0;

    void ValidateType(const std::type_info& type) const {
        if (std::type_index(type) != GetStatType()) throw InvalidCastError();
    }

protected:
    // The base rule of a change: mark dirty and answer true.
    bool MarkChanged() {
        SetIsDirty(true);
        return true;
    }

private:
    bool _isDirty = false;
};

// A stat holding one value of type V.
template <class V>
class ValueStat : public BaseStat {
public:
    virtual V GetValue() const = 0;
    virtual bool SetValue(const V& value) = 0;
    std::type_index GetStatType() const override { return typeid(V); }
};

}  // namespace Qorvath::Plugins::QorvStats::Models
