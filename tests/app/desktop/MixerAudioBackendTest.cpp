/*
 * Points SDL at a chosen audio driver through the environment, opens the mixer backend and checks
 * how it behaves with no device and with a clip that has no samples. The driver guard must be
 * alive before Open() is called, as SDL reads the variable when audio starts.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <SDL.h>

#include "app/desktop/MixerAudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace {

// Restores SDL_AUDIODRIVER when the test ends.
struct AudioDriver {
    explicit AudioDriver(const char* name) {
        // The value is copied at once, since setenv may invalidate the pointer getenv returned.
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) _old = old;
        setenv("SDL_AUDIODRIVER", name, 1);
    }
    ~AudioDriver() {
        if (_old.empty()) unsetenv("SDL_AUDIODRIVER");
        else setenv("SDL_AUDIODRIVER", _old.c_str(), 1);
    }
    std::string _old;
};

TEST(MixerAudioBackend, NoDeviceMeansMutedWithOneWarning) {
    AudioDriver driver("no-such-driver");
    engine::ScopedLogCapture log;
    EXPECT_EQ(app::MixerAudioBackend::Open(), nullptr);
    EXPECT_EQ(log->Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "muted"));
}

TEST(MixerAudioBackend, PlaysOnlyClipsWithSamplesAndStaleVoicesAreHarmless) {
    AudioDriver driver("dummy");
    auto mixer = app::MixerAudioBackend::Open();
    ASSERT_NE(mixer, nullptr);
    const engine::AudioClip generated("beep", 0.5);  // no file behind it
    EXPECT_FALSE(mixer->LoadClip(generated));
    // Voice 0 stands for nothing started.
    EXPECT_EQ(mixer->Play(generated, 1, false), 0u);
    EXPECT_FALSE(mixer->IsPlaying(0));
    mixer->Stop(12345);  // never a voice
    mixer->SetVolume(12345, 0.5f);
    mixer->Update(1.0 / 60);
}

}  // namespace
