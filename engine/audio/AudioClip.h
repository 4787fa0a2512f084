#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace engine {

// A WAV file that is missing, damaged or in a format we don't play. The message names the file
// and the field at fault.
class AudioClipError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A sound by name: where its file is and what it holds. The samples stay in the file; a mixer
// backend loads them itself.
class AudioClip {
public:
    AudioClip() = default;
    // A clip of a known length with no file behind it (tests and generated sounds).
    AudioClip(std::string name, double lengthSeconds, int sampleRate = 44100, int channels = 1);

    // Reads the header of a PCM (8/16/24/32-bit) or float WAV file. Throws AudioClipError.
    static AudioClip FromWavFile(const std::filesystem::path& path, std::string name);

    const std::string& Name() const { return _name; }
    const std::filesystem::path& Path() const { return _path; }
    double Length() const { return _length; }  // seconds
    int SampleRate() const { return _sampleRate; }
    int Channels() const { return _channels; }
    int BitsPerSample() const { return _bitsPerSample; }
    std::uint64_t FrameCount() const { return _frames; }

private:
    std::string _name;
    std::filesystem::path _path;
    double _length = 0;
    int _sampleRate = 44100;
    int _channels = 1;
    int _bitsPerSample = 16;
    std::uint64_t _frames = 0;
};

}  // namespace engine
