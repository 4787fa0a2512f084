#pragma once

#include <cstdint>

namespace engine {

class AudioClip;

// One playing sound. 0 is never a voice; ids are not reused, so a stale one is harmless.
using VoiceId = std::uint32_t;

// The mixer the audio sources play through. Kept small: the headless null backend only keeps
// time, and the desktop one hands the clips to a real mixer.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Prepares a clip's samples; false when the backend cannot play it.
    virtual bool LoadClip(const AudioClip& clip) = 0;
    // Starts the clip on a free voice; 0 when it cannot play.
    virtual VoiceId Play(const AudioClip& clip, float volume, bool loop) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void StopAll() = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    // Once per frame with the real time that passed.
    virtual void Update(double realDeltaSeconds) = 0;
};

}  // namespace engine
