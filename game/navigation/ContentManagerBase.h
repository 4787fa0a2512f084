#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/core/KrumLog.h"
#include "game/core/SerializableDictionary.h"
#include "game/navigation/ContentBase.h"
#include "game/navigation/ContentParams.h"

namespace KestrumNavigation::Models {

// Base of the panel, popup and overlay managers: the table of screens by content type, the one
// active screen and its request, the navigation events, and a close followed by an action.
class ContentManagerBase : public engine::Component {
public:
    class ContentDefinitionDictionary
        : public KestrumUtils::SerializableDictionary::SerializableDictionary<std::string, engine::Ref<ContentBase>> {
    public:
        using SerializableDictionary::SerializableDictionary;
    };
    class UiVariationsDictionary
        : public KestrumUtils::SerializableDictionary::SerializableDictionary<std::string, ContentDefinitionDictionary> {
    public:
        using SerializableDictionary::SerializableDictionary;
    };

    static constexpr std::string_view kDefaultVariation = "Default";

    // Scene-authored screen tables by variation; "Default" is the one in use.
    UiVariationsDictionary Variations;

    // All with the content type.
    engine::Event<const std::string&> Opening;
    engine::Event<const std::string&> Opened;
    engine::Event<const std::string&> Closing;
    engine::Event<const std::string&> Closed;
    engine::Event<const std::string&> ActiveViewChanged;

    KestrumLog::KrumLog Log{"ContentManagerBase", KestrumLog::DebugLevels::Info};

    ContentManagerBase();

    // The "Default" table (an empty one, with a warning, when the scene's tables lack it).
    const ContentDefinitionDictionary& Definitions() const;
    // The screen defined for the content type; null when none or destroyed.
    ContentBase* FindDefinition(const std::string& contentType) const;
    bool HasDefinition(const std::string& contentType) const { return FindDefinition(contentType) != nullptr; }

    void OnFirstFrame() override;

    // The screen whose class is T, through the class map built at the first frame.
    template <class T>
    T* GetDefinition() const {
        auto it = _typeDictionary.find(std::type_index(typeid(T)));
        if (it == _typeDictionary.end()) return nullptr;
        return dynamic_cast<T*>(FindDefinition(it->second));
    }

    void AddDefinition(const std::string& contentType, ContentBase* content,
                       const std::string& variation = std::string(kDefaultVariation));

    // Makes the screen of the request's content type the active one; does not open it.
    virtual ContentBase* Initialize(std::shared_ptr<ContentParams> params);
    // Raises Closing for the active screen; the managers do the closing.
    virtual void Close();
    virtual void UpdateContent(const std::string& contentType);
    virtual void UpdateContent(std::shared_ptr<ContentParams> params);
    // Handlers of the active screen's Opened and Closed.
    virtual void ContentOpened();
    virtual void ContentClosed(bool success);

    // Closes the active screen, then runs the action one fixed step of real time after the close
    // (at once when nothing is active). A later call replaces a pending action.
    void CloseAndDo(std::function<void()> action);
    bool CompareActiveContentType(std::string_view contentType) const;

    // Both null when no screen is active (or the active one has been destroyed).
    ContentBase* ActiveView() const { return _activeView.Get(); }
    std::shared_ptr<ContentParams> ActiveParams() const { return _activeView ? _activeParams : nullptr; }

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("Variations", Variations);
    }

protected:
    void OnPreviousContentClosed(const std::string& contentType);

private:
    void Unhook(ContentBase* view);

    std::unordered_map<std::type_index, std::string> _typeDictionary;
    std::shared_ptr<ContentParams> _activeParams;
    engine::Ref<ContentBase> _activeView;
    std::function<void()> _doAfterCloseAction;
    ContentDefinitionDictionary _noDefinitions;
};

}  // namespace KestrumNavigation::Models
