/*
 * Plays a clip through the audio system's backend and remembers the voice it got, together with
 * the backend generation that issued it. Stop, IsPlaying and SetVolume reach the backend only
 * through VoiceOwner, which compares that generation with the current one.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"

namespace engine {

void AudioSource::OnEnabled() {
    if (_playOnActivate && Clip()) Play();
}

void AudioSource::OnDisabled() { Stop(); }

std::shared_ptr<const AudioClip> AudioSource::Clip() const {
    if (!_clip && !_looked && !_clipName.empty()) {
        // Set before loading, so a name that fails is not looked up again by this source until
        // SetClip gives it a new one.
        _looked = true;
        _clip = GetWorld().GetSystem<AudioSystem>().LoadClip(_clipName);
    }
    return _clip;
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    Stop();
    _clip = std::move(clip);
    // Into the name's own storage: a source that plays clip after clip makes nothing.
    if (_clip) _clipName.assign(_clip->Name());
    else _clipName.clear();
    _looked = true;
}

void AudioSource::SetClip(std::string_view name) {
    Stop();
    _clip.reset();
    _clipName.assign(name);
    _looked = false;
}

void AudioSource::Play() {
    auto clip = Clip();
    if (!clip) {
        Log::Warning(ToString() + ": Play with no audio clip");
        return;
    }
    if (!IsActiveAndEnabled()) {
        Log::Warning(ToString() + ": cannot play on an inactive or disabled audio source");
        return;
    }
    // The old sound stops before Prepare, so a clip the backend refuses leaves silence, while the
    // early returns above leave the old sound alone.
    Stop();
    auto& audio = GetWorld().GetSystem<AudioSystem>();
    if (!audio.Prepare(clip)) return;
    _voice = audio.Backend().Play(*clip, _volume, _loop);
    _generation = audio.BackendGeneration();
}

AudioSystem* AudioSource::VoiceOwner() const {
    if (_voice == 0) return nullptr;
    auto* audio = GetWorld().FindSystem<AudioSystem>();
    // After a backend change the stored id could match a voice of the new backend, so a different
    // generation counts as having no voice.
    return audio && audio->BackendGeneration() == _generation ? audio : nullptr;
}

void AudioSource::Stop() {
    if (auto* audio = VoiceOwner()) audio->Backend().Stop(_voice);
    _voice = 0;
}

bool AudioSource::IsPlaying() const {
    auto* audio = VoiceOwner();
    return audio && audio->Backend().IsPlaying(_voice);
}

void AudioSource::SetVolume(float volume) {
    // A NaN or infinite volume keeps the previous one; 1.5 becomes 1.
    _volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : _volume;
    if (auto* audio = VoiceOwner()) audio->Backend().SetVolume(_voice, _volume);
}

}  // namespace engine
