#pragma once

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/KrumLog.h"
#include "game/core/SerializableDictionary.h"
#include "game/navigation/ContentManagerBase.h"
#include "game/navigation/NavigationType.h"
#include "game/navigation/PopupParams.h"
#include "game/navigation/PopupView.h"
#include "game/navigation/StackQueue.h"
#include "game/navigation/WaitList.h"

namespace KestrumNavigation {

// Shows popups one at a time above the panels. Requests are registered into a wait list; a
// timed routine opens the front entry once no popup shows, the active panel does not blacklist it
// and the panel has finished animating. Each close restarts the routine, so the list drains;
// finding it empty raises AllPopupsClosed.
class PopupManager : public Models::ContentManagerBase {
public:
    class ViewInfo {
    public:
        std::shared_ptr<Models::PopupParams> Params;
        bool Restore = false;
        std::any RestoreArgs;

        static ViewInfo CreateOpenInfo(std::shared_ptr<Models::PopupParams> params);
        // Params: the request the manager's popup for that content type was last opened with;
        // null when it never was (or the content type has no popup).
        static ViewInfo CreateRestoreInfo(const PopupManager& manager, const std::string& contentType, std::any restoreArgs);
    };

    using ListContainer = Models::ContentTypeList;

    class PanelBlackListDictionary
        : public KestrumUtils::SerializableDictionary::SerializableDictionary<std::string, ListContainer> {
    public:
        using SerializableDictionary::SerializableDictionary;
    };

    engine::Event<> IncomingPopupScreen;
    engine::Event<> AllPopupsClosed;
    KestrumLog::KrumLog Log{"PopupManager", KestrumLog::DebugLevels::Info};
    // Master switch of the open routine.
    bool ShouldOpenPopup = true;

    const std::vector<std::string>& PopupsWithTransparentBackground() const { return _popupsWithTransparentBackground; }
    const std::vector<std::string>& PopupsWithNoRaycastingBackground() const { return _popupsWithNoRaycastingBackground; }
    Models::PopupView* ActivePopupView() const;
    int CurrentOrder() const { return _parentOrder + 5; }
    bool IsQueueStackEmpty() const { return _waitStackQueue.Empty(); }

    void OnCreate() override;
    void OnFirstFrame() override;

    void Register(const std::string& contentType, Models::NavigationType navigationType);
    void Register(std::shared_ptr<Models::PopupParams> params);
    // Queues a reopen of a popup shown before; false when it never was.
    bool Restore(const std::string& contentType, std::any restoreArgs = {});

    // Open at once, bypassing the wait list; refused while a popup is active.
    Models::PopupView* Open(const std::string& contentType, Models::NavigationType navigationType);
    Models::PopupView* Open(std::shared_ptr<Models::PopupParams> params);

    void Close(const std::string& contentType);
    void CloseNow(const std::string& contentType);
    void Close() override;
    void CloseNow();
    void CloseButtonClicked();
    void ContentClosed(bool success) override;

    // Null, with a warning, for a content type without a popup definition.
    Models::PopupView* GetPopupView(const std::string& contentType) const;
    void EmptyQueue() { _waitStackQueue.Clear(); }
    bool ExistsInQueue(const std::string& contentType) const;
    // Entries front to back, for inspection.
    const Models::StackQueue<ViewInfo>& WaitList() const { return _waitStackQueue; }

    // Scene data setters, for screens built in code.
    void SetPopupsWithTransparentBackground(std::vector<std::string> types) { _popupsWithTransparentBackground = std::move(types); }
    void SetPopupsWithNoRaycastingBackground(std::vector<std::string> types) {
        _popupsWithNoRaycastingBackground = std::move(types);
    }
    PanelBlackListDictionary& PanelBlackList() { return _panelBlackListDictionary; }
    ListContainer& NoDuplicateList() { return _noDuplicateList; }

    bool IsBlacklisted(const Models::PopupParams* params) const;
    bool ShouldOpen(bool shouldRegisterForPanelOpen);
    engine::Routine OpenFromQueue(bool skipAnimations);
    void PanelOnOpened(const std::string& contentType);
    void OnAllPanelAnimationsFinished(bool finished);

    template <class Archive>
    void Fields(Archive& ar) {
        ContentManagerBase::Fields(ar);
        ar.Field("_popupsWithTransparentBackground", _popupsWithTransparentBackground);
        ar.Field("_popupsWithNoRaycastingBackground", _popupsWithNoRaycastingBackground);
        ar.Field("_panelBlackListDictionary", _panelBlackListDictionary);
        ar.Field("_noDuplicateList", _noDuplicateList);
        ar.Field("ShouldOpenPopup", ShouldOpenPopup);
    }

private:
    bool IsBlacklistedType(const std::string& contentType) const;
    bool IsDuplicate(const std::string& contentType) const;
    void RestartOpenRoutine(bool skipAnimations);
    void StopOpenRoutine() { _openRoutine.Stop(); }
    // Reopens a restore entry; false when nothing opened.
    bool Restore(const ViewInfo& entry);
    void HoldUntilPanelOpens();

    std::vector<std::string> _popupsWithTransparentBackground;
    std::vector<std::string> _popupsWithNoRaycastingBackground;
    PanelBlackListDictionary _panelBlackListDictionary;
    ListContainer _noDuplicateList;
    Models::StackQueue<ViewInfo> _waitStackQueue;
    Models::WaitListRoutine _openRoutine;
    int _parentOrder = 0;
    // The panel handler whose animations we wait for, so the subscription can be taken back.
    engine::Ref<engine::Component> _animationsHandler;
};

}  // namespace KestrumNavigation
