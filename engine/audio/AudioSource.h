#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSystem;

// Plays one clip at a time through the world's mixer. With play-on-activate (the default) it
// starts when its object becomes active; deactivating or destroying it stops the sound.
class AudioSource : public Component {
public:
    // Room for a clip name, so that a source playing clip after clip makes nothing.
    AudioSource() { _clipName.reserve(32); }

    void OnEnabled() override;
    void OnDisabled() override;

    // Restarts the clip from its beginning; a warning and nothing when there is no clip.
    void Play();
    void Stop();
    bool IsPlaying() const;

    // The clip named by the "clip" field, loaded on first use; null when there is none.
    std::shared_ptr<const AudioClip> Clip() const;
    // Setting a clip stops the one playing.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    void SetClip(std::string_view name);

    float Volume() const { return _volume; }
    // 0..1; applies at once to a playing sound.
    void SetVolume(float volume);
    bool Loop() const { return _loop; }
    // Takes effect at the next Play.
    void SetLoop(bool loop) { _loop = loop; }
    bool PlayOnActivate() const { return _playOnActivate; }
    void SetPlayOnActivate(bool on) { _playOnActivate = on; }

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("clip", _clipName);
        ar.Field("volume", _volume);
        ar.Field("loop", _loop);
        ar.Field("playOnActivate", _playOnActivate);
    }

private:
    std::string _clipName;
    float _volume = 1;
    bool _loop = false;
    bool _playOnActivate = true;
    mutable std::shared_ptr<const AudioClip> _clip;
    mutable bool _looked = false;
    VoiceId _voice = 0;
    std::uint32_t _generation = 0;

    // The system while our voice belongs to its current backend.
    AudioSystem* VoiceOwner() const;
};

}  // namespace engine
