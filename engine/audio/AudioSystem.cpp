/*
 * Owns the mixer backend and keeps three tables: clips by name, names that failed to load, and the
 * backend's answer for each prepared clip. LoadClip turns a name into a clip, and Prepare has the
 * backend load it before a source plays it. Replacing the backend or the folder clears the tables
 * that depended on it.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/NullAudioBackend.h"

#include <algorithm>
#include <vector>

#include <fmt/format.h>

#include "monling/DataDir.h"

namespace engine {

AudioSystem::AudioSystem(World& world)
    : WorldSystem(world), _backend(std::make_unique<NullAudioBackend>()), _folder(std::filesystem::path(MONLING_DATA_DIR) / "audio") {}

AudioSystem::~AudioSystem() {
    if (_backend) _backend->StopAll();
}

void AudioSystem::OnPhase(FramePhase) { _backend->Update(GetWorld().GetTime().RealDeltaTime()); }

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    if (!backend) backend = std::make_unique<NullAudioBackend>();
    // The old backend's voices stop before it is destroyed. The new generation makes the voice ids
    // held by sources stale, and the cleared answers make each clip be prepared again by the new
    // backend.
    _backend->StopAll();
    _backend = std::move(backend);
    ++_generation;
    _prepared.clear();
}

void AudioSystem::SetClipFolder(std::filesystem::path folder) {
    _folder = std::move(folder);
    // Clips made in code stay; those read from the old folder go.
    std::erase_if(_clips, [](const auto& entry) { return !entry.second->Path().empty(); });
    // A name missing from the old folder may exist in the new one, so it gets another try.
    _failed.clear();
}

bool AudioSystem::IsSafeClipName(std::string_view name) {
    if (name.empty() || name.size() > 200) return false;
    if (name.front() == '/' || name.back() == '/') return false;
    for (char c : name)
        if (c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20) return false;
    std::size_t start = 0;
    // Checks each part between slashes: "sfx/hit" gives "sfx" and "hit", while "a//b" fails on its
    // empty middle part and "../hit" on its first.
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        const std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

std::shared_ptr<const AudioClip> AudioSystem::LoadClip(std::string_view name) {
    if (auto it = _clips.find(name); it != _clips.end()) return it->second;
    if (_failed.find(name) != _failed.end()) return nullptr;
    const std::string key(name);
    // Marked as failed up front, so both failing returns below leave the mark and later requests
    // get null without touching the disk or warning again. Success removes it.
    _failed[key] = true;
    if (!IsSafeClipName(name)) {
        Log::Warning(fmt::format("Audio clip name '{}' is not a plain name inside {}", key, _folder.string()));
        return nullptr;
    }
    std::filesystem::path file = _folder / key;
    // Appends rather than replacing the extension: "hit.v2" becomes "hit.v2.wav".
    if (file.extension() != ".wav") file += ".wav";
    try {
        auto clip = std::make_shared<const AudioClip>(AudioClip::FromWavFile(file, key));
        _failed.erase(key);
        _clips[key] = clip;
        return clip;
    } catch (const AudioClipError& e) {
        Log::Warning(fmt::format("Audio clip '{}' not loaded: {}", key, e.what()));
        return nullptr;
    }
}

void AudioSystem::LoadAllClips() {
    std::error_code ec;
    std::vector<std::string> names;
    for (std::filesystem::directory_iterator it(_folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && it->path().extension() == ".wav") names.push_back(it->path().stem().string());
    // Directory order is unspecified; sorting makes the load order, and so the order of warnings,
    // repeatable.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names)
        if (auto clip = LoadClip(name)) Prepare(clip);
}

void AudioSystem::RegisterClip(std::shared_ptr<const AudioClip> clip) {
    if (!clip) return;
    // A name that failed earlier would otherwise stay marked. A clip already held under this name
    // is replaced.
    _failed.erase(clip->Name());
    _clips[clip->Name()] = std::move(clip);
}

bool AudioSystem::Prepare(const std::shared_ptr<const AudioClip>& clip) {
    if (!clip) return false;
    // Keyed by address, checked against the live clip so a new clip at an old address loads.
    if (auto it = _prepared.find(clip.get()); it != _prepared.end() && it->second.clip.lock() == clip) return it->second.ok;
    bool ok = false;
    World::Guard(nullptr, "audio backend", [&] { ok = _backend->LoadClip(*clip); });
    if (!ok) Log::Warning(fmt::format("Audio clip '{}' cannot be played by the mixer", clip->Name()));
    // Refusals are stored too, so a clip the mixer cannot play is tried and warned about once per
    // backend while it lives. The entry does not keep the clip alive.
    _prepared[clip.get()] = {clip, ok};
    return ok;
}

}  // namespace engine
