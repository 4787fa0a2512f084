#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/scene/Archive.h"

namespace engine {

// Data assets: plain records (types with Fields) stored by name in <data>/Resources/NAME.json as
// { "type": "AudiosSO", "fields": { ... } }, loaded once and shared until the data folder changes.
// The type names the record's registered asset type (its full or bare class name by default).
class Assets {
public:
    template <class T>
    static void Register(std::string name = {});

    // Null with a warning when the asset is missing or holds another type, with an error when its
    // data is bad.
    template <class T>
    static std::shared_ptr<T> Load(std::string_view name);
    // The same without logging; the reason goes to `error`.
    template <class T>
    static std::shared_ptr<T> TryLoad(std::string_view name, std::string& error);
    // Empty when `name` loads as a T (or is loading now, for assets that refer to each other).
    template <class T>
    static std::string Check(std::string_view name);

    static void ClearCache();

private:
    struct TypeInfo {
        std::string fullName;
        std::string shortName;
        std::type_index type = std::type_index(typeid(void));
        std::function<std::shared_ptr<void>(const OrderedJson& fields, const std::string& file, std::string& error)> read;
    };
    enum class Outcome { Loaded, Missing, WrongType, Bad, Loading };

    static std::deque<TypeInfo>& Types();
    static void AddType(TypeInfo info);
    static bool HasType(std::type_index type);
    static std::shared_ptr<void> LoadErased(std::string_view name, std::type_index type, std::string& error,
                                            Outcome& outcome);
    static void Report(Outcome outcome, const std::string& error);
};

template <class T>
void Assets::Register(std::string name) {
    TypeInfo info;
    info.fullName = name.empty() ? FullTypeName<T>() : std::move(name);
    const auto dot = info.fullName.rfind('.');
    info.shortName = dot == std::string::npos ? info.fullName : info.fullName.substr(dot + 1);
    info.type = std::type_index(typeid(T));
    info.read = [](const OrderedJson& fields, const std::string& file, std::string& error) -> std::shared_ptr<void> {
        auto record = std::make_shared<T>();
        Archive ar = Archive::ForReading(ArchiveMode::Scene, file);
        ar.ReadValue(fields, "/fields", *record);
        if (ar.Failed()) {
            error = ar.Error();
            return nullptr;
        }
        ar.RunAfterLoad();
        return record;
    };
    AddType(std::move(info));
}

template <class T>
std::shared_ptr<T> Assets::TryLoad(std::string_view name, std::string& error) {
    if (!HasType(typeid(T))) Register<T>();
    Outcome outcome = Outcome::Bad;
    return std::static_pointer_cast<T>(LoadErased(name, typeid(T), error, outcome));
}

template <class T>
std::shared_ptr<T> Assets::Load(std::string_view name) {
    if (!HasType(typeid(T))) Register<T>();
    std::string error;
    Outcome outcome = Outcome::Bad;
    auto p = LoadErased(name, typeid(T), error, outcome);
    if (!p) Report(outcome, error);
    return std::static_pointer_cast<T>(p);
}

template <class T>
std::string Assets::Check(std::string_view name) {
    if (!HasType(typeid(T))) Register<T>();
    std::string error;
    Outcome outcome = Outcome::Bad;
    auto p = LoadErased(name, typeid(T), error, outcome);
    return p || outcome == Outcome::Loading ? std::string() : error;
}

// A stored reference to a data asset by name; empty for none.
template <class T>
class AssetRef {
public:
    AssetRef() = default;
    explicit AssetRef(std::string name) : _name(std::move(name)) {}

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    bool Empty() const { return _name.empty(); }
    std::shared_ptr<T> Get() const { return _name.empty() ? nullptr : Assets::Load<T>(_name); }

    static std::string CheckName(const std::string& name) { return Assets::Check<T>(name); }

private:
    std::string _name;
};

}  // namespace engine
