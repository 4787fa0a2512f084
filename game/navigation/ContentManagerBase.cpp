/*
 * Tracks which screen is active and turns that screen's own reports into navigation events
 * carrying its content type. Initialize looks the screen up, makes it active and hooks its Opened
 * and Closed; ContentOpened and ContentClosed then pass those on, and the latter clears the active
 * state. Close merely announces the closing, so the screen stays active until it raises Closed
 * itself. CloseAndDo builds on that path, holding an action until Closed arrives and then
 * deferring it through the coroutine controller.
 */
#include "game/navigation/ContentManagerBase.h"

#include <typeinfo>

#include <fmt/format.h>

#include "game/core/CoroutineController.h"

namespace KestrumNavigation::Models {

// Seeds the table that Definitions looks for, so AddDefinition with its default variation works
// without scene data and without a warning.
ContentManagerBase::ContentManagerBase() { Variations.Add(std::string(kDefaultVariation), ContentDefinitionDictionary()); }

const ContentManagerBase::ContentDefinitionDictionary& ContentManagerBase::Definitions() const {
    for (const auto& [name, table] : Variations)
        if (name == kDefaultVariation) return table;
    Log.Warning(fmt::format("Variation {0} definitions does not exist. Fallback to Default.", kDefaultVariation));
    // A member and not a local, because the caller receives a reference.
    return _noDefinitions;
}

ContentBase* ContentManagerBase::FindDefinition(const std::string& contentType) const {
    engine::Ref<ContentBase> screen;
    if (!Definitions().TryGetValue(contentType, screen)) return nullptr;
    return screen.Get();
}

void ContentManagerBase::OnFirstFrame() {
    _typeDictionary.clear();
    for (const auto& [contentType, screen] : Definitions()) {
        ContentBase* view = screen.Get();
        if (!view) {
            Log.Warning(fmt::format("Definition {0} has no screen; skipped", contentType));
            continue;
        }
        // Applied to the dereferenced pointer, typeid gives the screen's actual derived class,
        // which is what GetDefinition<T> looks up; on the pointer itself it would give the same
        // type for every screen.
        const std::type_index type(typeid(*view));
        // emplace keeps the first entry: if "ShopA" and "ShopB" share one class and "ShopA" comes
        // first, GetDefinition returns the "ShopA" screen, while "ShopB" can still be found by
        // content type.
        auto [it, added] = _typeDictionary.emplace(type, contentType);
        if (!added)
            Log.Warning(fmt::format("Definitions {0} and {1} share the screen class {2}; {1} is left out of the class map",
                                    it->second, contentType, view->Type().fullName));
    }
}

// Creates a missing variation but keeps an existing entry for the same content type. The class map
// is not updated here, so a class first added after OnFirstFrame can be found by content type but
// not through GetDefinition.
void ContentManagerBase::AddDefinition(const std::string& contentType, ContentBase* content, const std::string& variation) {
    if (!Variations.ContainsKey(variation)) {
        Log.Warning("Variation " + variation + " does not exist. Adding new.");
        Variations.Add(variation, ContentDefinitionDictionary());
    }
    ContentDefinitionDictionary& table = Variations[variation];
    if (table.ContainsKey(contentType)) {
        Log.Warning(contentType + " alreadys EXISTS in definitions!");
        return;
    }
    table.Add(contentType, engine::Ref<ContentBase>(content));
}

void ContentManagerBase::Unhook(ContentBase* view) {
    if (!view) return;
    view->Opened.Remove(&ContentManagerBase::ContentOpened, this);
    view->Closed.Remove(&ContentManagerBase::ContentClosed, this);
}

ContentBase* ContentManagerBase::Initialize(std::shared_ptr<ContentParams> params) {
    if (!params) {
        Log.Warning("Content Params could NOT be found!");
        return nullptr;
    }
    ContentBase* view = FindDefinition(params->ContentType());
    if (!view) {
        Log.Warning("Content Definition could NOT be found!");
        return nullptr;
    }
    const std::string contentType = params->ContentType();
    // Raised while the previous screen is still the active one, so a handler that needs the new
    // screen must use the content type it is given.
    Opening.Raise(contentType);
    // A screen replaced without closing keeps no hook; the new one gets exactly one of each.
    if (ContentBase* previous = _activeView.Get(); previous && previous != view) Unhook(previous);
    Unhook(view);
    _activeParams = std::move(params);
    _activeView = view;
    ActiveViewChanged.Raise(contentType);
    view->Opened.Add(&ContentManagerBase::ContentOpened, this);
    view->Closed.Add(&ContentManagerBase::ContentClosed, this);
    return view;
}

// Leaves the active view, its request and its hooks alone; ContentClosed releases them once the
// screen reports that it has closed.
void ContentManagerBase::Close() {
    if (ContentBase* view = ActiveView()) {
        const std::string contentType = view->ContentType;
        Closing.Raise(contentType);
    }
}

void ContentManagerBase::UpdateContent(const std::string& contentType) {
    UpdateContent(std::make_shared<ContentParams>(contentType));
}

void ContentManagerBase::UpdateContent(std::shared_ptr<ContentParams> params) {
    ContentBase* active = ActiveView();
    if (!params || !active || active->ContentType != params->ContentType()) return;
    // Initialize gets a copy of the pointer, so the request is still here to pass on. Going
    // through it raises Opening and ActiveViewChanged again and restores the Opened hook that
    // ContentOpened took off.
    if (ContentBase* view = Initialize(params)) view->UpdateContent(std::move(params));
}

void ContentManagerBase::ContentOpened() {
    ContentBase* view = ActiveView();
    if (!view) {
        Log.Warning("ActiveView is NULL!");
        return;
    }
    // One report per activation: a repeated OnOpened from the screen is not passed on until
    // Initialize hooks it again.
    view->Opened.Remove(&ContentManagerBase::ContentOpened, this);
    const std::string contentType = _activeParams ? _activeParams->ContentType() : view->ContentType;
    Opened.Raise(contentType);
    Log.Info("Content Opened: " + contentType);
}

void ContentManagerBase::ContentClosed(bool /*success*/) {
    ContentBase* view = ActiveView();
    if (!view) {
        Log.Warning("ActiveView is NULL!");
        return;
    }
    // Read before the reset below, which drops the request and the view it comes from.
    const std::string contentType = _activeParams ? _activeParams->ContentType() : view->ContentType;
    Unhook(view);
    _activeParams.reset();
    _activeView.Reset();
    // Raised last, so listeners find no active screen and can initialize the next one without it
    // being cleared afterwards.
    Closed.Raise(contentType);
}

void ContentManagerBase::CloseAndDo(std::function<void()> action) {
    if (!ActiveView()) {
        if (action) action();
        return;
    }
    // The action and the hook are both set before Close, since a screen may finish closing during
    // that call. Removing the hook before adding it keeps a repeated call from leaving two.
    _doAfterCloseAction = std::move(action);
    Closed.Remove(&ContentManagerBase::OnPreviousContentClosed, this);
    Closed.Add(&ContentManagerBase::OnPreviousContentClosed, this);
    Close();
}

void ContentManagerBase::OnPreviousContentClosed(const std::string& /*contentType*/) {
    Closed.Remove(&ContentManagerBase::OnPreviousContentClosed, this);
    // The deferred call may outlive this manager, so it holds a Ref to check and not a bare this
    // pointer.
    engine::Ref<ContentManagerBase> self(this);
    KestrumCoroutine::CoroutineController::DoAfterFixedUpdate(
        [self] {
            ContentManagerBase* manager = self.Get();
            if (!manager || !manager->_doAfterCloseAction) return;
            // Taken out of the member before it runs, because the action may call CloseAndDo and
            // store a successor there. The explicit null is needed as a moved-from std::function
            // has no specified content.
            auto action = std::move(manager->_doAfterCloseAction);
            manager->_doAfterCloseAction = nullptr;
            action();
        },
        std::nullopt, true);
}

bool ContentManagerBase::CompareActiveContentType(std::string_view contentType) const {
    const ContentBase* view = ActiveView();
    return view && view->ContentType == contentType;
}

}  // namespace KestrumNavigation::Models
