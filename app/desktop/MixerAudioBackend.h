#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace app {

// The audio sources' mixer on SDL2_mixer: one chunk per clip, one voice per mixer channel.
class MixerAudioBackend final : public engine::AudioBackend {
public:
    static constexpr int kChannels = 32;

    // Opens the audio device; null (with one warning) when there is none, and the game keeps
    // the silent backend.
    static std::unique_ptr<MixerAudioBackend> Open();
    // Only Open makes one (it holds the device); the tag keeps others out.
    struct DeviceOpened {
    private:
        friend class MixerAudioBackend;
        DeviceOpened() = default;
    };
    explicit MixerAudioBackend(DeviceOpened) {}
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    bool LoadClip(const engine::AudioClip& clip) override;
    engine::VoiceId Play(const engine::AudioClip& clip, float volume, bool loop) override;
    void Stop(engine::VoiceId voice) override;
    void StopAll() override;
    bool IsPlaying(engine::VoiceId voice) const override;
    void SetVolume(engine::VoiceId voice, float volume) override;
    void Update(double realDeltaSeconds) override;

private:
    int ChannelOf(engine::VoiceId voice) const;

    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const;
    };
    std::unordered_map<std::string, std::unique_ptr<Mix_Chunk, ChunkDeleter>> _chunks;  // by clip name
    std::vector<engine::VoiceId> _voiceOfChannel = std::vector<engine::VoiceId>(kChannels, 0);
    engine::VoiceId _nextVoice = 1;
};

}  // namespace app
