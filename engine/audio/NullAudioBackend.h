#pragma once

#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Plays nothing but keeps each voice's play time, so a one-shot stops playing after its
// clip's length and a looping one plays until stopped. Used headless and in tests.
class NullAudioBackend final : public AudioBackend {
public:
    struct Voice {
        VoiceId id = 0;
        double length = 0;
        double time = 0;  // seconds played, counting every loop
        float volume = 1;
        bool loop = false;
    };
    // Room for the voices a level plays at once: starting one makes no heap allocation.
    NullAudioBackend() { _voices.reserve(64); }

    bool LoadClip(const AudioClip& clip) override;
    VoiceId Play(const AudioClip& clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    void StopAll() override { _voices.clear(); }
    bool IsPlaying(VoiceId voice) const override { return Find(voice) != nullptr; }
    void SetVolume(VoiceId voice, float volume) override;
    void Update(double realDeltaSeconds) override;

    // The voice while it plays; null after.
    const Voice* Find(VoiceId voice) const;
    const std::vector<Voice>& Voices() const { return _voices; }

private:
    std::vector<Voice> _voices;
    VoiceId _next = 1;
};

}  // namespace engine
