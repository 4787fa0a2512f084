#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <map>
#include <unordered_map>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/World.h"

namespace engine {

// The world's audio: the mixer backend (the null one until the app installs another) and the
// clips by name. A clip named "hits/gate" is the file hits/gate.wav in the clip folder
// (data/audio by default); names cannot leave that folder. Each late frame the backend is
// told how much real time passed.
class AudioSystem final : public WorldSystem {
public:
    explicit AudioSystem(World& world);
    ~AudioSystem() override;

    void OnPhase(FramePhase phase) override;
    std::uint32_t Phases() const override { return PhaseBit(FramePhase::LateFrame); }

    AudioBackend& Backend() { return *_backend; }
    // Stops every voice of the old backend; the clips are loaded into the new one on next use.
    void SetBackend(std::unique_ptr<AudioBackend> backend);

    // Changes with every backend, so voices of an old one are never taken for new ones.
    std::uint32_t BackendGeneration() const { return _generation; }

    const std::filesystem::path& ClipFolder() const { return _folder; }
    void SetClipFolder(std::filesystem::path folder);

    // The clip, loaded once; null (with a warning naming the file and the fault) when it is
    // missing or damaged or the name is not a plain relative name.
    std::shared_ptr<const AudioClip> LoadClip(std::string_view name);
    // Reads every clip of the clip folder now (at start-up), so that no frame waits for the disk
    // when a sound first plays; the backend prepares them too.
    void LoadAllClips();
    // A clip made in code, found by its name afterwards.
    void RegisterClip(std::shared_ptr<const AudioClip> clip);

    // The backend loads a clip's samples once; sources call this before playing.
    bool Prepare(const std::shared_ptr<const AudioClip>& clip);

    // True for a name that stays inside the clip folder: relative, no "..", no backslash.
    static bool IsSafeClipName(std::string_view name);

private:
    std::unique_ptr<AudioBackend> _backend;
    std::filesystem::path _folder;
    std::uint32_t _generation = 1;
    // Looked up by the caller's view of the name: a lookup makes no string.
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> _clips;
    struct Prepared {
        std::weak_ptr<const AudioClip> clip;
        bool ok = false;
    };
    std::unordered_map<const AudioClip*, Prepared> _prepared;
    std::map<std::string, bool, std::less<>> _failed;  // warned once per name
};

}  // namespace engine
