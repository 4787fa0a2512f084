/*
 * Simulates playback without sound: Play adds a voice to a list, Update ages every voice and drops
 * finished one-shots, and a voice counts as playing while it is in that list.
 */
#include "engine/audio/NullAudioBackend.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace engine {

namespace {
float CleanVolume(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }
}  // namespace

bool NullAudioBackend::LoadClip(const AudioClip&) { return true; }

VoiceId NullAudioBackend::Play(const AudioClip& clip, float volume, bool loop) {
    Voice v;
    v.id = _next++;
    // Id 0 is skipped on wrap-around because Find treats it as no voice.
    if (_next == 0) _next = 1;
    v.length = clip.Length();
    v.volume = CleanVolume(volume);
    // A looping clip of no length would never make progress; it plays once, which is nothing.
    v.loop = loop && v.length > 0;
    _voices.push_back(v);
    return v.id;
}

void NullAudioBackend::Stop(VoiceId voice) {
    std::erase_if(_voices, [&](const Voice& v) { return v.id == voice; });
}

void NullAudioBackend::SetVolume(VoiceId voice, float volume) {
    for (Voice& v : _voices)
        if (v.id == voice) v.volume = CleanVolume(volume);
}

void NullAudioBackend::Update(double dt) {
    // The negated test also catches NaN, which would stick in each voice's time and keep one-shots
    // from ever reaching their length.
    if (!(dt > 0)) dt = 0;
    for (Voice& v : _voices) v.time += dt;
    std::erase_if(_voices, [](const Voice& v) { return !v.loop && v.time >= v.length; });
}

// The pointer goes into the vector, so a later Play, Stop or Update may invalidate it.
const NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId voice) const {
    if (voice == 0) return nullptr;
    for (const Voice& v : _voices)
        if (v.id == voice) return &v;
    return nullptr;
}

}  // namespace engine
