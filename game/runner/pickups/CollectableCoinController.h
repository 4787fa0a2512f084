#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
}

// A coin on the track or dropped from the pool: touched by the character or one of its creatures
// it pays the current income, shows a sparkle and goes away. Coins still lying about go away when
// the level completes.
class CollectableCoinController : public engine::Component {
public:
    static constexpr const char* kCollectVFXTag = "CoinCollectVFX";

    void OnEnabled() override;
    void OnDisabled() override;
    void OnVolumeEntered(engine::Collider& other) override;

    // Pays once, shows the effect and deactivates the coin; does nothing on an inactive coin.
    void Collect();

    void SetVfxSpawnPosition(engine::Object* at) { _vfxSpawnPosition = at; }
    float CollectVFXDuration() const { return _collectVFXDuration; }
    void SetCollectVFXDuration(float seconds) { _collectVFXDuration = seconds; }

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("_vfxSpawnPosition", _vfxSpawnPosition);
        ar.Field("_collectVFXDuration", _collectVFXDuration);
    }

private:
    void LevelBehaviour_OnCompleted(bool success);

    engine::Ref<engine::Object> _vfxSpawnPosition;
    float _collectVFXDuration = 1.5f;
};
