/*
 * Keeps clip names as text and resolves one through Load whenever its getter is called, so no clip
 * is held here and a getter needs a current world to return one.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

// The six hit sounds, by clip name (files under data/audio).
class AudiosSO {
public:
    // Like the other getters, this returns null for an empty name, which AudioPlayer::PlayAudio
    // ignores.
    std::shared_ptr<const engine::AudioClip> GetBadgeHitClip() const { return Load(_badgeAudio); }
    std::shared_ptr<const engine::AudioClip> GetBlockHitClip() const { return Load(_blockAudio); }
    std::shared_ptr<const engine::AudioClip> GetEndGameBrickHitClip() const { return Load(_endGameBrickAudio); }
    std::shared_ptr<const engine::AudioClip> GetGateHitClip() const { return Load(_gateAudio); }
    std::shared_ptr<const engine::AudioClip> GetVimblesphereHitClip() const { return Load(_vimblesphereAudio); }
    std::shared_ptr<const engine::AudioClip> GetEnemyHitClip() const { return Load(_enemyAudio); }

    // The quoted names are the keys in the saved data; changing one cuts the field off from data
    // written under the old key.
    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("_badgeAudio", _badgeAudio);
        ar.Field("_blockAudio", _blockAudio);
        ar.Field("_endGameBrickAudio", _endGameBrickAudio);
        ar.Field("_gateAudio", _gateAudio);
        ar.Field("_vimblesphereAudio", _vimblesphereAudio);
        ar.Field("_enemyAudio", _enemyAudio);
    }

private:
    static std::shared_ptr<const engine::AudioClip> Load(const std::string& name);

    std::string _badgeAudio;
    std::string _blockAudio;
    std::string _endGameBrickAudio;
    std::string _gateAudio;
    std::string _vimblesphereAudio;
    std::string _enemyAudio;
};
