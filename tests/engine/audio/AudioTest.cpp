/*
 * Exercises clip loading and source playback against small WAV files that the tests write
 * themselves. Wav::Bytes builds a file image whose fields can be bent one at a time, the fixture
 * writes it under a temporary folder, and AudioSystem loads it by name from there. Playback runs
 * on simulated time: world.Step moves the clock, so a half-second clip ends after a known number
 * of frames without real waiting. The backend's voice list shows what a source really started.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/World.h"

namespace {

namespace fs = std::filesystem;

// Shifts the value out lowest byte first, as WAV requires, so the result does not depend on the
// host's byte order.
void Put32(std::string& s, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void Put16(std::string& s, std::uint16_t v) {
    s.push_back(static_cast<char>(v & 0xFF));
    s.push_back(static_cast<char>(v >> 8));
}

// The defaults describe a valid clip: 4000 frames at 8000 per second last 0.5 s. The delta fields
// and `riff` each spoil one part of the header and leave the rest consistent.
struct Wav {
    std::uint16_t format = 1, channels = 1, bits = 16;
    std::uint32_t rate = 8000;
    std::uint32_t frames = 4000;  // half a second
    int blockAlignDelta = 0;
    std::uint32_t dataSizeDelta = 0;  // claims more data than there is
    bool riff = true;

    std::string Bytes() const {
        // With the defaults this is 1 * 16 / 8 = 2 bytes per frame, and dataSize is 4000 * 2 =
        // 8000 bytes.
        const std::uint16_t align = static_cast<std::uint16_t>(channels * bits / 8 + blockAlignDelta);
        const std::uint32_t dataSize = frames * channels * bits / 8;
        std::string s = riff ? "RIFF" : "JUNK";
        Put32(s, 36 + dataSize);
        s += "WAVE";
        s += "LIST";  // an unrelated chunk first, as many tools write
        // The chunk size counts the 3 content bytes but not the pad byte, so a reader has to skip
        // to the next even offset to find "fmt ".
        Put32(s, 3);
        s += "abc";
        s.push_back('\0');  // pad byte
        s += "fmt ";
        Put32(s, 16);
        Put16(s, format);
        Put16(s, channels);
        Put32(s, rate);
        Put32(s, rate * align);
        Put16(s, align);
        Put16(s, bits);
        s += "data";
        // Only the declared size grows by the delta; the bytes appended below stay at dataSize. A
        // delta of 1000 declares 9000 bytes where 8000 follow.
        Put32(s, dataSize + dataSizeDelta);
        s.append(dataSize, '\0');
        return s;
    }
};

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test name is part of the path, so tests of this fixture do not share or delete each
        // other's files.
        folder = fs::temp_directory_path() / ("monling_audio_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder / "hits");
        Write("hits/gate.wav", Wav{});
        audio().SetClipFolder(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    void Write(const std::string& name, const Wav& wav) {
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before a test tries to load it.
        std::ofstream(folder / name, std::ios::binary) << wav.Bytes();
    }
    engine::AudioSystem& audio() { return world.GetSystem<engine::AudioSystem>(); }

    // Pass false when the source must be set up before it is activated: sources play on activation
    // by default, and an active object would reach that moment before a clip is set.
    engine::AudioSource* Source(bool active = true) {
        auto* o = world.CreateObject("Speaker");
        o->SetActive(active);
        return o->AddComponent<engine::AudioSource>();
    }

    fs::path folder;
    engine::World world;
};

TEST_F(AudioTest, ClipsLoadByNameOnceAndKnowTheirLength) {
    auto clip = audio().LoadClip("hits/gate");
    ASSERT_NE(clip, nullptr);
    EXPECT_DOUBLE_EQ(clip->Length(), 0.5);
    EXPECT_EQ(clip->SampleRate(), 8000);
    EXPECT_EQ(audio().LoadClip("hits/gate.wav") != nullptr, true);
    // Asking again by the same name must give the same clip object, not a second copy with equal
    // content.
    EXPECT_EQ(audio().LoadClip("hits/gate"), clip);
}

TEST_F(AudioTest, DamagedOrUnsafeClipsAreRefusedNamingTheFileAndField) {
    struct Case {
        const char* name;
        Wav wav;
        const char* fragment;
    };
    Wav notRiff;
    notRiff.riff = false;
    Wav truncated;
    truncated.dataSizeDelta = 1000;
    Wav badAlign;
    badAlign.blockAlignDelta = 1;
    Wav adpcm;
    adpcm.format = 2;
    Wav noChannels;
    noChannels.channels = 0;
    const Case cases[] = {
        {"notriff", notRiff, "notriff.wav: RIFF header"},
        {"truncated", truncated, "truncated.wav: data: size"},
        {"badalign", badAlign, "badalign.wav: fmt.blockAlign"},
        {"adpcm", adpcm, "adpcm.wav: fmt.audioFormat"},
        {"nochannels", noChannels, "nochannels.wav: fmt.channels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write(std::string(c.name) + ".wav", c.wav);
        // A fresh capture for each case means the warning has to come from this load and not from
        // an earlier one.
        engine::ScopedLogCapture capture;
        EXPECT_EQ(audio().LoadClip(c.name), nullptr);
        EXPECT_TRUE(capture->Contains(engine::LogLevel::Warning, c.fragment));
    }
    engine::ScopedLogCapture capture;
    // "hits//gate" would normally reach the existing gate.wav through the file system, so a null
    // result there shows that the name itself is refused.
    for (const char* name : {"../gate", "hits/../../etc/passwd", "/etc/passwd", "hits\\gate", "", "hits//gate", "missing"})
        EXPECT_EQ(audio().LoadClip(name), nullptr) << name;
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Warning, "missing.wav: file: cannot be opened"));
}

TEST_F(AudioTest, OneShotPlaysForTheClipLengthThenStops) {
    auto* source = Source(false);
    source->SetClip("hits/gate");
    source->SetPlayOnActivate(false);
    source->GetObject().SetActive(true);
    EXPECT_FALSE(source->IsPlaying());
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    // 29 frames are about 0.483 s, just short of the clip's 0.5 s.
    world.Step(29);
    EXPECT_TRUE(source->IsPlaying());
    world.Step();  // 30 frames of 1/60 s: half a second
    EXPECT_FALSE(source->IsPlaying());
    source->Play();
    world.Step(5);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, LoopingPlaysUntilStoppedAndVolumeReachesTheVoice) {
    auto* source = Source(false);
    source->SetClip(audio().LoadClip("hits/gate"));
    source->SetLoop(true);
    source->SetVolume(0.25f);
    source->GetObject().SetActive(true);  // plays on activate
    // 200 frames are about 3.3 s, more than six times the clip length, so only looping can keep
    // the source playing.
    world.Step(200);
    ASSERT_TRUE(source->IsPlaying());
    auto& backend = static_cast<engine::NullAudioBackend&>(audio().Backend());
    ASSERT_EQ(backend.Voices().size(), 1u);
    EXPECT_FLOAT_EQ(backend.Voices()[0].volume, 0.25f);
    // The change must reach the voice that is already playing, and 2.0 is limited to 1.0 on the
    // way.
    source->SetVolume(2.0f);
    EXPECT_FLOAT_EQ(backend.Voices()[0].volume, 1.0f);
    source->GetObject().SetActive(false);  // deactivating stops the sound
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(backend.Voices().empty());
}

TEST_F(AudioTest, PlayWithoutAClipWarnsAndAForeignVoiceIsNeverOurs) {
    engine::ScopedLogCapture capture;
    auto* source = Source();
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Warning, "Play with no audio clip"));
    // After a backend swap, the new backend's first voice has the old id; it is not ours.
    source->SetClip(audio().LoadClip("hits/gate"));
    source->Play();
    audio().SetBackend(std::make_unique<engine::NullAudioBackend>());
    auto* other = Source();
    other->SetClip(audio().LoadClip("hits/gate"));
    other->Play();
    EXPECT_TRUE(other->IsPlaying());
    EXPECT_FALSE(source->IsPlaying());
    // Stopping the old source must not stop the voice that carries the same id in the new backend.
    source->Stop();
    EXPECT_TRUE(other->IsPlaying());
}

}  // namespace
