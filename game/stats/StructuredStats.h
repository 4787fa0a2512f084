#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <typeindex>

#include <nlohmann/json.hpp>

#include "game/core/IObservableModel.h"
#include "game/core/ObservableDict.h"
#include "game/core/ObservableList.h"
#include "game/stats/StringStat.h"

// Stats that keep an object and store its JSON text as their string value. The game registers none;
// they exist for records that need a list, a dictionary or a model under one key.
namespace Plugins::QorvStats::Models {

using Qorvath::Plugins::QorvStats::Models::StatKind;
using Qorvath::Plugins::QorvStats::Models::StringStat;

template <class T>
class ListStat : public StringStat {
public:
    explicit ListStat(const std::string& text = "") : StringStat(text) { Reconstruct(text); }
    ~ListStat() override { Unsubscribe(); }

    KestrumUtils::ObservableList<T>& List() { return *_list; }
    std::type_index GetStatType() const override { return typeid(KestrumUtils::ObservableList<T>); }
    StatKind Kind() const override { return StatKind::Structured; }

    void Reconstruct(const std::string& text) override {
        Unsubscribe();
        _list = std::make_unique<KestrumUtils::ObservableList<T>>();
        if (!text.empty()) {
            auto j = nlohmann::json::parse(text, nullptr, false);
            if (!j.is_discarded() && !(j.is_object() && j.contains("_list"))) j = nlohmann::json{{"_list", j}};
            if (!j.is_discarded() && j["_list"].is_array())
                for (const auto& item : j["_list"]) _list->Add(item.template get<T>());
        }
        Current = Serialize();
        _token = _list->Changed.Subscribe([this] { OnListChanged(); });
    }

private:
    std::string Serialize() const {
        nlohmann::json arr = nlohmann::json::array();
        for (const T& item : *_list) arr.push_back(item);
        return nlohmann::json{{"_list", arr}}.dump();
    }
    void OnListChanged() {
        Current = Serialize();
        SetIsDirty(true);
    }
    void Unsubscribe() { _token.Reset(); }

    std::unique_ptr<KestrumUtils::ObservableList<T>> _list;
    engine::Subscription _token;
};

template <class K, class V>
class DictStat : public StringStat {
public:
    explicit DictStat(const std::string& text = "") : StringStat(text) { Reconstruct(text); }
    ~DictStat() override { _token.Reset(); }

    KestrumUtils::ObservableDict<K, V>& Dict() { return *_dict; }
    std::type_index GetStatType() const override { return typeid(KestrumUtils::ObservableDict<K, V>); }
    StatKind Kind() const override { return StatKind::Structured; }

    void Reconstruct(const std::string& text) override {
        _token.Reset();
        _dict = std::make_unique<KestrumUtils::ObservableDict<K, V>>();
        if (!text.empty()) {
            auto j = nlohmann::json::parse(text, nullptr, false);
            if (j.is_object() && j.contains("_keys") && j.contains("_values") && j["_keys"].is_array() &&
                j["_values"].is_array()) {
                const auto& ks = j["_keys"];
                const auto& vs = j["_values"];
                for (std::size_t i = 0; i < ks.size() && i < vs.size(); ++i)
                    _dict->SetItem(ks[i].template get<K>(), vs[i].template get<V>());
            }
        }
        Current = Serialize();
        _token = _dict->Changed.Subscribe([this] {
            Current = Serialize();
            SetIsDirty(true);
        });
    }

private:
    std::string Serialize() const {
        nlohmann::json ks = nlohmann::json::array(), vs = nlohmann::json::array();
        for (const auto& [k, v] : *_dict) {
            ks.push_back(k);
            vs.push_back(v);
        }
        return nlohmann::json{{"_keys", ks}, {"_values", vs}}.dump();
    }

    std::unique_ptr<KestrumUtils::ObservableDict<K, V>> _dict;
    engine::Subscription _token;
};

// M is a model with nlohmann conversions that implements IObservableModel.
template <class M>
class ObjectStat : public StringStat {
public:
    explicit ObjectStat(const std::string& text = "") : StringStat(text) { Reconstruct(text); }
    ~ObjectStat() override { _token.Reset(); }

    M& ObjectModel() { return *_model; }
    std::type_index GetStatType() const override { return typeid(KestrumUtils::IObservableModel); }
    StatKind Kind() const override { return StatKind::Structured; }

    // A text that differs from the current one is parsed into a new model.
    bool SetValue(const std::string& text) override {
        if (text == Current) return false;
        Reconstruct(text);
        return MarkChanged();
    }

    // The model or text forms of a change. They hide the base's typed Set, which can never serve
    // this kind: its stat type is the model interface, which no value converts to.
    // A model that is not the current one (nor equal to it) replaces it and marks the stat dirty.
    bool Set(std::unique_ptr<M> model) {
        if (!model || model.get() == _model.get()) return false;
        if constexpr (std::equality_comparable<M>) {
            if (*model == *_model) return false;
        }
        Adopt(std::move(model));
        return MarkChanged();
    }
    bool Set(const std::string& text) { return SetValue(text); }

    void Reconstruct(const std::string& text) override {
        auto model = std::make_unique<M>();
        if (!text.empty()) {
            auto j = nlohmann::json::parse(text, nullptr, false);
            if (!j.is_discarded()) {
                try {
                    j.get_to(*model);
                } catch (const nlohmann::json::exception&) {
                }
            }
        }
        Adopt(std::move(model));
    }

private:
    void Adopt(std::unique_ptr<M> model) {
        _token.Reset();
        _model = std::move(model);
        Current = nlohmann::json(*_model).dump();
        _token = _model->PropertyChanged().Subscribe([this] {
            Current = nlohmann::json(*_model).dump();
            SetIsDirty(true);
        });
    }

    std::unique_ptr<M> _model;
    engine::Subscription _token;
};

}  // namespace Plugins::QorvStats::Models
