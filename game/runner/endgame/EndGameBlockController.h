#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/render/DamageNumberEffect.h"
#include "engine/scene/Assets.h"
#include "engine/ui/Label.h"
#include "game/runner/endgame/EndGameBlockBehaviour.h"
#include "game/runner/endgame/EnvironmentHealthLists.h"
#include "game/shell/AudiosSO.h"

// The wall of blocks at the end of every level. Built once at creation from the saved player
// tier; bullet hits find their block by the object they hit.
class EndGameBlockController : public engine::Component {
public:
    void OnCreate() override;
    void OnDisabled() override;

    // Null when that object is not one of the wall's blocks.
    EndGameBlockBehaviour* GetEndGameBlock(const engine::Object* block) const;
    void ParticleBulletController_OnBulletHitBlock(engine::Object& block, float incomingPower);
    void LevelBehaviour_OnCompleted(bool obj);
    void StopCoinAnimations();
    void InitializeEnvironmentLevelLists();
    void BuildBlocksDict();

    const std::vector<int>& CurrentLevelHealthList() const { return _currentLevelHealthList; }
    std::size_t BlockCount() const { return _blocks.size(); }

    // For walls built in code.
    void SetAudioData(engine::AssetRef<AudiosSO> audio) { _audioData = std::move(audio); }
    void SetBlocks(std::vector<engine::Ref<engine::Object>> blocks) { _endGameBlocks = std::move(blocks); }
    void SetHealthTexts(std::vector<engine::Ref<engine::Label>> texts) { _healthTexts = std::move(texts); }
    void SetModels(std::vector<engine::Ref<engine::Object>> models) { _models = std::move(models); }
    void SetCoinModels(std::vector<engine::Ref<engine::Object>> models) { coinModels = std::move(models); }
    void SetTakeHitVFX(engine::DamageNumberEffect* effect) { _takeHitVFX = effect; }
    EnvironmentHealthLists& HealthLists() { return _environmentHealthLists; }

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("_audioData", _audioData);
        ar.Field("_endGameBlocks", _endGameBlocks);
        ar.Field("_healthTexts", _healthTexts);
        ar.Field("_models", _models);
        ar.Field("coinModels", coinModels);
        ar.Field("_takeHitVFX", _takeHitVFX);
        ar.Field("_environmentHealthLists", _environmentHealthLists);
    }

private:
    template <class T>
    static T* At(const std::vector<engine::Ref<T>>& list, std::size_t j) {
        return j < list.size() ? list[j].Get() : nullptr;
    }

    engine::AssetRef<AudiosSO> _audioData;
    std::vector<engine::Ref<engine::Object>> _endGameBlocks;
    std::vector<engine::Ref<engine::Label>> _healthTexts;
    std::vector<engine::Ref<engine::Object>> _models;
    std::vector<engine::Ref<engine::Object>> coinModels;
    engine::Ref<engine::DamageNumberEffect> _takeHitVFX;
    EnvironmentHealthLists _environmentHealthLists;
    std::vector<int> _currentLevelHealthList;
    std::vector<std::unique_ptr<EndGameBlockBehaviour>> _blocks;
    // Keyed by the block's object; each entry's own handle confirms the object is still that block.
    std::unordered_map<const engine::Object*, EndGameBlockBehaviour*> _blocksByObject;
};
