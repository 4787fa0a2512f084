#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "game/core/Singleton.h"

// Plays short sounds on a source that is not busy, adding a source when all are busy, so that
// overlapping hits never cut each other off.
class AudioPlayer : public Singleton<AudioPlayer> {
public:
    void OnCreate() override;
    void PlayAudio(const std::shared_ptr<const engine::AudioClip>& clip, float volume = 1.0f, bool loop = false);
    std::size_t SourceCount() const { return _audioSources.size(); }

private:
    // Sources made with the player, taken before a new one is added, so that the first overlapping
    // sounds of a level make nothing.
    static constexpr int kSpareSources = 6;

    std::vector<engine::Ref<engine::AudioSource>> _audioSources;
    std::vector<engine::Ref<engine::AudioSource>> _spares;
};
