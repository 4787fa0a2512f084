#pragma once

#include "game/core/Singleton.h"

// The loading screen, shown from application start until the first level is ready.
class LoadingPanel : public Singleton<LoadingPanel> {
public:
    void OnCreate() override;
    void Close();
    bool IsShown() const;
};
