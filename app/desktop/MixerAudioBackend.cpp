/*
 * Plays clips through SDL2_mixer and hands out voice ids that stand for a mixer channel while its
 * sound lasts. Play loads a clip's chunk on first use, takes a free channel and records a fresh id
 * for it in _voiceOfChannel. The calls that take a voice search that table for the channel, so an
 * id no longer recorded there has no effect. Update clears the ids of channels that have run out.
 */
#include "app/desktop/MixerAudioBackend.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <SDL_mixer.h>
#include <fmt/format.h>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace app {

namespace {

int MixVolume(float volume) {
    // NaN would pass through clamp unchanged and has no integer value, so it becomes silence, as
    // infinity does. In range, 0.5 gives 64 of the mixer's 128 steps.
    if (!std::isfinite(volume)) volume = 0;
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

void MixerAudioBackend::ChunkDeleter::operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::Log::Warning(fmt::format("no audio device ({}); the game plays muted", SDL_GetError()));
        return nullptr;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        engine::Log::Warning(fmt::format("no audio device ({}); the game plays muted", Mix_GetError()));
        // No object exists yet whose destructor would undo the SDL_InitSubSystem above.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    return std::make_unique<MixerAudioBackend>(DeviceOpened{});
}

MixerAudioBackend::~MixerAudioBackend() {
    // The order matters: sounds stop before their chunks are freed, and the chunks go before the
    // mixer closes. Left to the member's own destruction, they would be freed after
    // Mix_CloseAudio.
    Mix_HaltChannel(-1);
    _chunks.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerAudioBackend::LoadClip(const engine::AudioClip& clip) {
    // Chunks are keyed by name, so a second clip of the same name plays the first one's samples. A
    // failed load is not stored, and the next call tries again.
    if (_chunks.count(clip.Name())) return true;
    if (clip.Path().empty()) return false;  // a clip made in code has no samples to play
    Mix_Chunk* chunk = Mix_LoadWAV(clip.Path().string().c_str());
    if (!chunk) {
        engine::Log::Warning(fmt::format("audio clip '{}' ({}) could not be loaded: {}", clip.Name(),
                                         clip.Path().string(), Mix_GetError()));
        return false;
    }
    _chunks.emplace(clip.Name(), std::unique_ptr<Mix_Chunk, ChunkDeleter>(chunk));
    return true;
}

engine::VoiceId MixerAudioBackend::Play(const engine::AudioClip& clip, float volume, bool loop) {
    if (!LoadClip(clip)) return 0;
    Mix_Chunk* chunk = _chunks.at(clip.Name()).get();
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) return 0;  // every channel busy
    // A channel keeps the volume of its previous sound, so it is set anew for each play.
    Mix_Volume(channel, MixVolume(volume));
    const engine::VoiceId voice = _nextVoice++;
    _voiceOfChannel[static_cast<std::size_t>(channel)] = voice;
    return voice;
}

int MixerAudioBackend::ChannelOf(engine::VoiceId voice) const {
    // 0 marks an idle channel in the table; without this test voice 0 would match the first idle
    // one.
    if (voice == 0) return -1;
    for (int c = 0; c < kChannels; ++c)
        if (_voiceOfChannel[static_cast<std::size_t>(c)] == voice) return c;
    return -1;
}

void MixerAudioBackend::Stop(engine::VoiceId voice) {
    const int c = ChannelOf(voice);
    if (c < 0) return;
    Mix_HaltChannel(c);
    _voiceOfChannel[static_cast<std::size_t>(c)] = 0;
}

void MixerAudioBackend::StopAll() {
    Mix_HaltChannel(-1);
    std::fill(_voiceOfChannel.begin(), _voiceOfChannel.end(), 0);
}

bool MixerAudioBackend::IsPlaying(engine::VoiceId voice) const {
    const int c = ChannelOf(voice);
    // A sound that has ended stays in the table until the next Update, so the mixer is asked as
    // well.
    return c >= 0 && Mix_Playing(c) != 0;
}

void MixerAudioBackend::SetVolume(engine::VoiceId voice, float volume) {
    const int c = ChannelOf(voice);
    if (c >= 0) Mix_Volume(c, MixVolume(volume));
}

void MixerAudioBackend::Update(double) {
    // A channel that finished frees its voice, so a stale id never names a new sound.
    for (int c = 0; c < kChannels; ++c)
        if (_voiceOfChannel[static_cast<std::size_t>(c)] != 0 && !Mix_Playing(c))
            _voiceOfChannel[static_cast<std::size_t>(c)] = 0;
}

}  // namespace app
