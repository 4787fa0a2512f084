/*
 * Builds the wall's blocks from parallel scene lists and routes bullet hits to them. At creation
 * the player tier picks a health list, each listed object gets an `EndGameBlockBehaviour`, and
 * only then are the level and bullet events subscribed. `_blocks` owns the behaviours, while
 * `_blocksByObject` holds plain pointers into them for lookup by the object hit. The two must
 * therefore be rebuilt together.
 */
#include "game/runner/endgame/EndGameBlockController.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/runner/shooting/PlayerBulletController.h"
#include "game/shell/AudioPlayer.h"
#include "game/shell/LevelBehaviour.h"
#include "game/stats/PlayerData.h"
#include "game/stats/PlayerStats.h"

void EndGameBlockController::OnCreate() {
    // The health list has to exist before the blocks are built, because each block reads its
    // starting health from it.
    InitializeEnvironmentLevelLists();
    BuildBlocksDict();
    LevelBehaviour::Completed.Add(&EndGameBlockController::LevelBehaviour_OnCompleted, this);
    PlayerBulletController::BulletHitBlock.Add(&EndGameBlockController::ParticleBulletController_OnBulletHitBlock,
                                               this);
}

void EndGameBlockController::OnDisabled() {
    // The events are static and hold this object as the receiver, so the subscriptions must be
    // dropped before it goes away.
    LevelBehaviour::Completed.Remove(&EndGameBlockController::LevelBehaviour_OnCompleted, this);
    PlayerBulletController::BulletHitBlock.Remove(&EndGameBlockController::ParticleBulletController_OnBulletHitBlock,
                                                  this);
}

void EndGameBlockController::InitializeEnvironmentLevelLists() {
    // `BuildEnvironmentLists` appends, and the combined list is also a stored field. Without the
    // clear, older entries would keep the low indices and be picked for the tiers.
    _environmentHealthLists.environmentHealthLists.clear();
    _environmentHealthLists.BuildEnvironmentLists();
    int tier = 0;
    if (Plugins::QorvStats::PlayerStats::IsInitialized())
        tier = Game::Scripts::Models::PlayerData::Instance().PlayerTier();
    else
        engine::Log::Warning(fmt::format("{0}: the stat store is not initialised; the wall uses tier 0", ToString()));
    _currentLevelHealthList = _environmentHealthLists.GetCurrentList(tier);
}

void EndGameBlockController::BuildBlocksDict() {
    _blocks.clear();
    _blocksByObject.clear();
    _blocks.reserve(_endGameBlocks.size());
    // The same index `j` ties the object, health, label, model and coin together. An unset block
    // is skipped without shifting the others, so block 5 still uses entry 5 of every list.
    for (std::size_t j = 0; j < _endGameBlocks.size(); ++j) {
        engine::Object* block = _endGameBlocks[j].Get();
        if (!block) {
            engine::Log::Warning(fmt::format("{0}: _endGameBlocks[{1}] is not set; that block is skipped", ToString(), j));
            continue;
        }
        // A block with no value starts at 0 but still stands; the first accepted hit fells it.
        int health = 0;
        if (j < _currentLevelHealthList.size()) {
            health = _currentLevelHealthList[j];
        } else {
            engine::Log::Warning(fmt::format(
                "{0}: the health list of the current tier has no value for block {1} "
                "(_environmentHealthLists); it starts at 0",
                ToString(), j));
        }
        auto behaviour = std::make_unique<EndGameBlockBehaviour>(block, health, At(_healthTexts, j), _takeHitVFX.Get(),
                                                                 At(_models, j), At(coinModels, j));
        auto [it, added] = _blocksByObject.try_emplace(block, behaviour.get());
        if (!added) {
            engine::Log::Warning(fmt::format(
                "{0}: _endGameBlocks[{1}] is a block listed before; hits on it reach block {1} only", ToString(), j));
            // For an object listed twice the later behaviour receives the hits. The earlier one
            // stays in `_blocks`, so its coin animation is still stopped with the rest.
            it->second = behaviour.get();
        }
        // Moving the `unique_ptr` does not move the behaviour, so the pointer already stored in
        // the map stays valid.
        _blocks.push_back(std::move(behaviour));
    }
}

EndGameBlockBehaviour* EndGameBlockController::GetEndGameBlock(const engine::Object* block) const {
    if (!block) return nullptr;
    auto it = _blocksByObject.find(block);
    // The key is a bare address, which a new object may reuse after a block is destroyed.
    // Comparing with the behaviour's own handle rejects such a stale entry.
    if (it == _blocksByObject.end() || it->second->Block() != block) return nullptr;
    return it->second;
}

void EndGameBlockController::ParticleBulletController_OnBulletHitBlock(engine::Object& hit, float incomingPower) {
    // The sound comes before the lookup, so a hit on an object that is not in the wall is heard as
    // well. Missing audio does not stop the damage.
    if (AudioPlayer* audio = AudioPlayer::instance()) {
        if (auto clips = _audioData.Get()) audio->PlayAudio(clips->GetEndGameBrickHitClip(), 1.0f, false);
    }
    EndGameBlockBehaviour* block = GetEndGameBlock(&hit);
    if (!block) {
        engine::Log::Warning(
            fmt::format("{0}: '{1}' is not one of the wall's blocks; the hit is ignored", ToString(), hit.Name()));
        return;
    }
    block->TakeDamage(incomingPower);
}

// The flag is ignored: the coins stop turning whichever value the level reports.
void EndGameBlockController::LevelBehaviour_OnCompleted(bool /*obj*/) { StopCoinAnimations(); }

void EndGameBlockController::StopCoinAnimations() {
    for (auto& block : _blocks) block->StopCoinAnimation();
}
