/*
 * Plays a clip on the first idle source in its list, and otherwise extends the list with a spare
 * or a newly added source. OnCreate puts the object's own source first; without one the list stays
 * empty and PlayAudio does nothing.
 */
#include "game/shell/AudioPlayer.h"

#include "engine/core/Log.h"

void AudioPlayer::OnCreate() {
    Singleton::OnCreate();
    if (auto* source = GetComponent<engine::AudioSource>()) _audioSources.emplace_back(source);
    else engine::Log::Warning(ToString() + " has no audio source; sounds will not play");
    if (_audioSources.empty()) return;
    _audioSources.reserve(32);
    _spares.reserve(kSpareSources);
    for (int i = 0; i < kSpareSources; ++i) {
        auto* spare = GetObject().AddComponent<engine::AudioSource>();
        if (!spare) break;
        spare->SetPlayOnActivate(false);
        _spares.emplace_back(spare);
    }
}

void AudioPlayer::PlayAudio(const std::shared_ptr<const engine::AudioClip>& clip, float volume, bool loop) {
    if (_audioSources.empty() || !clip) return;
    for (auto& ref : _audioSources) {
        engine::AudioSource* source = ref.Get();
        if (!source || source->IsPlaying()) continue;
        source->SetClip(clip);
        if (volume != 1.0f) source->SetVolume(volume);
        source->Play();
        return;
    }
    engine::AudioSource* added = nullptr;
    // A spare whose reference has gone null is dropped and the next one tried.
    while (!added && !_spares.empty()) {
        added = _spares.back().Get();
        _spares.pop_back();
    }
    // The object's own source and six spares cover seven overlapping sounds; an eighth adds a
    // component during play.
    if (!added) added = GetObject().AddComponent<engine::AudioSource>();
    if (!added) return;
    _audioSources.emplace_back(added);
    added->SetLoop(loop);
    added->SetPlayOnActivate(false);
    added->SetClip(clip);
    if (volume != 1.0f) added->SetVolume(volume);
    added->Play();
}
