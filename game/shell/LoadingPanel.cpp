/*
 * Shows the loading screen by activating its object on creation, until Close() deactivates it.
 */
#include "game/shell/LoadingPanel.h"

#include "engine/core/Object.h"

void LoadingPanel::OnCreate() {
    Singleton::OnCreate();
    GetObject().SetActive(true);
}

void LoadingPanel::Close() { GetObject().SetActive(false); }

bool LoadingPanel::IsShown() const { return GetObject().ActiveInHierarchy(); }
