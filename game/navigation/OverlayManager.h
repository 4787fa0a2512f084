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
#include "game/navigation/OverlayParams.h"
#include "game/navigation/OverlayView.h"
#include "game/navigation/StackQueue.h"
#include "game/navigation/WaitList.h"

namespace KestrumNavigation {

// Shows overlays, above the popups, one at a time, on the popup manager's pattern: a wait list
// drained by a timed routine. Its blacklist is keyed by the active overlay.
class OverlayManager : public Models::ContentManagerBase {
public:
    class ViewInfo {
    public:
        std::shared_ptr<Models::OverlayParams> Params;
        static ViewInfo CreateOpenInfo(std::shared_ptr<Models::OverlayParams> params);
        // Params: the request the manager's overlay for that content type was last opened with
        // (null when none); the arguments are not kept.
        static ViewInfo CreateRestoreInfo(const OverlayManager& manager, const std::string& contentType,
                                          const std::any& restoreArgs);
    };

    using ListContainer = Models::ContentTypeList;

    class OverlayBlackListDictionary
        : public KestrumUtils::SerializableDictionary::SerializableDictionary<std::string, ListContainer> {
    public:
        using SerializableDictionary::SerializableDictionary;
    };

    bool ShouldOpenOverlay = true;
    engine::Event<> AllOverlaysClosed;
    // The overlay that closed last.
    engine::Ref<Models::OverlayView> PreviousOverlayView;
    KestrumLog::KrumLog Log{"ContentManagerBase", KestrumLog::DebugLevels::Info};

    Models::OverlayView* ActiveOverlayView() const;
    bool IsQueueStackEmpty() const { return _waitStackQueue.Empty(); }

    // Open at once (animated, close button on, Stack); refused while an overlay is active.
    Models::OverlayView* Open(const std::string& contentType);
    virtual Models::OverlayView* Open(std::shared_ptr<Models::OverlayParams> params);

    void Register(const std::string& contentType, Models::NavigationType navigationType);
    void Register(std::shared_ptr<Models::OverlayParams> params);

    void Close() override;
    void ContentClosed(bool success) override;
    void CloseButtonClicked();
    // Null, with a warning, for a content type without an overlay definition.
    Models::OverlayView* GetOverlayView(const std::string& contentType) const;
    void EmptyQueue() { _waitStackQueue.Clear(); }
    bool ExistsInQueue(const std::string& contentType) const;
    const Models::StackQueue<ViewInfo>& WaitList() const { return _waitStackQueue; }

    OverlayBlackListDictionary& OverlayBlackList() { return _overlayBlackListDictionary; }
    ListContainer& NoDuplicateList() { return _noDuplicateList; }

    bool IsBlacklisted(const Models::OverlayParams* params) const;
    bool ShouldOpen(bool shouldRegisterForPanelOpen);
    engine::Routine OpenFromQueue(bool skipAnimations);
    void OverlayOnOpened(const std::string& contentType);

    template <class Archive>
    void Fields(Archive& ar) {
        ContentManagerBase::Fields(ar);
        ar.Field("_noDuplicateList", _noDuplicateList);
        ar.Field("_overlayBlackListDictionary", _overlayBlackListDictionary);
        ar.Field("ShouldOpenOverlay", ShouldOpenOverlay);
    }

private:
    bool IsBlacklistedType(const std::string& contentType) const;
    void RestartOpenRoutine(bool skipAnimations);
    void StopOpenRoutine() { _openRoutine.Stop(); }

    ListContainer _noDuplicateList;
    OverlayBlackListDictionary _overlayBlackListDictionary;
    Models::StackQueue<ViewInfo> _waitStackQueue;
    Models::WaitListRoutine _openRoutine;
};

}  // namespace KestrumNavigation
