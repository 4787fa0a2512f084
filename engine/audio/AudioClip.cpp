/*
 * Builds clip descriptions, either from given numbers or from the header of a WAV file.
 * FromWavFile walks the file's chunks, gathers the format and the size of the sample data, and
 * checks them only after the walk. The samples are never read, and any fault leaves as an
 * AudioClipError naming the file and field.
 */
#include "engine/audio/AudioClip.h"

#include <array>
#include <cstring>
#include <fstream>

#include <fmt/format.h>

namespace engine {

namespace {

// Joins the bytes lowest first, so the result does not depend on the machine's byte order or on
// alignment: 44 AC 00 00 in hex gives 44100. The casts come before the shifts so that the top byte
// is not shifted into a signed int's sign bit.
std::uint32_t U32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t U16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

}  // namespace

// The frame count is computed from the corrected length and rate, which works because both members
// are declared before _frames. Half a second at 44100 gives 22050 frames; a negative or NaN length
// gives 0.
AudioClip::AudioClip(std::string name, double lengthSeconds, int sampleRate, int channels)
    : _name(std::move(name)),
      _length(lengthSeconds > 0 ? lengthSeconds : 0),
      _sampleRate(sampleRate > 0 ? sampleRate : 44100),
      _channels(channels > 0 ? channels : 1),
      _frames(static_cast<std::uint64_t>(_length * _sampleRate)) {}

AudioClip AudioClip::FromWavFile(const std::filesystem::path& path, std::string name) {
    const std::string file = path.string();
    auto fail = [&](std::string_view field, std::string_view what) {
        return AudioClipError(fmt::format("{}: {}: {}", file, field, what));
    };
    std::ifstream in(path, std::ios::binary);
    if (!in) throw fail("file", "cannot be opened");
    in.seekg(0, std::ios::end);
    const auto fileSize = static_cast<std::uint64_t>(in.tellg());
    in.seekg(0);

    std::array<unsigned char, 12> riff{};
    if (!in.read(reinterpret_cast<char*>(riff.data()), riff.size())) throw fail("RIFF header", "file too short");
    if (std::memcmp(riff.data(), "RIFF", 4) != 0 || std::memcmp(riff.data() + 8, "WAVE", 4) != 0)
        throw fail("RIFF header", "not a RIFF/WAVE file");

    bool haveFormat = false;
    std::uint16_t format = 0, channels = 0, blockAlign = 0, bits = 0;
    std::uint32_t sampleRate = 0;
    std::uint64_t dataBytes = 0;
    bool haveData = false;
    std::uint64_t offset = 12;
    // Offsets are 64-bit, so a chunk size near the 32-bit limit cannot wrap them round. The walk
    // ends at the first data chunk, or when fewer than 8 bytes remain for a chunk header.
    while (offset + 8 <= fileSize && !haveData) {
        std::array<unsigned char, 8> head{};
        in.seekg(static_cast<std::streamoff>(offset));
        if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) break;
        const std::uint64_t size = U32(head.data() + 4);
        const std::uint64_t body = offset + 8;
        if (std::memcmp(head.data(), "fmt ", 4) == 0) {
            if (size < 16 || body + 16 > fileSize) throw fail("fmt", "chunk too short");
            std::array<unsigned char, 16> f{};
            in.read(reinterpret_cast<char*>(f.data()), f.size());
            format = U16(f.data());
            channels = U16(f.data() + 2);
            sampleRate = U32(f.data() + 4);
            blockAlign = U16(f.data() + 12);
            bits = U16(f.data() + 14);
            if (format == 0xFFFE && size >= 40 && body + 26 <= fileSize) {
                // Extensible: the real format is the first two bytes of the sub-format GUID.
                std::array<unsigned char, 10> ext{};
                // The stream already stands 16 bytes into the chunk. These ten bytes hold 8 bytes
                // of extension fields and then the start of the GUID, hence the + 8 below.
                in.read(reinterpret_cast<char*>(ext.data()), ext.size());
                format = U16(ext.data() + 8);
            }
            haveFormat = true;
        } else if (std::memcmp(head.data(), "data", 4) == 0) {
            if (!haveFormat) throw fail("data", "comes before the fmt chunk");
            if (body + size > fileSize) throw fail("data", fmt::format("size {} runs past the end of the file", size));
            dataBytes = size;
            haveData = true;
        }
        // A 5-byte chunk at offset 12 has its body at 20, so the next header is at 20 + 5 + 1 =
        // 26.
        offset = body + size + (size & 1);  // chunks are padded to even sizes
    }
    if (!haveFormat) throw fail("fmt", "missing");
    if (!haveData) throw fail("data", "missing");
    if (format != 1 && format != 3) throw fail("fmt.audioFormat", fmt::format("{} is not PCM or float", format));
    if (channels == 0 || channels > 8) throw fail("fmt.channels", fmt::format("{} is out of range", channels));
    if (sampleRate == 0 || sampleRate > 384000) throw fail("fmt.sampleRate", fmt::format("{} is out of range", sampleRate));
    const bool bitsOk = format == 1 ? (bits == 8 || bits == 16 || bits == 24 || bits == 32) : (bits == 32 || bits == 64);
    if (!bitsOk) throw fail("fmt.bitsPerSample", fmt::format("{} is not supported", bits));
    // Passing this also makes blockAlign at least 1, which the division below relies on. For
    // 16-bit stereo it must be 2 * 2 = 4.
    if (blockAlign != channels * (bits / 8)) throw fail("fmt.blockAlign", fmt::format("{} does not match the channels and sample size", blockAlign));

    AudioClip clip;
    clip._name = std::move(name);
    clip._path = path;
    clip._sampleRate = static_cast<int>(sampleRate);
    clip._channels = channels;
    clip._bitsPerSample = bits;
    // Whole division drops an incomplete last frame: 10 bytes at 4 per frame make 2 frames, and
    // the length follows from those.
    clip._frames = dataBytes / blockAlign;
    clip._length = static_cast<double>(clip._frames) / sampleRate;
    return clip;
}

}  // namespace engine
