#pragma once

#include "engine/core/Component.h"

namespace Tavrin::Testing::Scripts {

// A volume that opens the game-over screen with a fixed reward when the character runs into it,
// without completing the level: input stays on and no level event is raised.
class EndLevelTrigger : public engine::Component {
public:
    static constexpr float kReward = 80.0f;

    void OnVolumeEntered(engine::Collider& other) override;

    bool IsSuccess() const { return _isSuccess; }
    void SetIsSuccess(bool success) { _isSuccess = success; }

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("_isSuccess", _isSuccess);
    }

private:
    bool _isSuccess = true;
};

}  // namespace Tavrin::Testing::Scripts
