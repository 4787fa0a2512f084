#pragma once

#include <cstdint>

namespace engine {

// Where a frame's real delta comes from. Headless runs and tests use a fixed delta; the desktop
// reads the wall clock.
class Clock {
public:
    virtual ~Clock() = default;
    // Real seconds elapsed since the previous call.
    virtual double NextDelta() = 0;
};

class FixedClock final : public Clock {
public:
    explicit FixedClock(double delta = 1.0 / 60.0) : _delta(delta) {}
    double NextDelta() override { return _delta; }
    void SetDelta(double delta) { _delta = delta; }
    double Delta() const { return _delta; }

private:
    double _delta;
};

class WallClock final : public Clock {
public:
    WallClock();
    double NextDelta() override;

private:
    std::int64_t _last;
};

// Game time (scaled), real time (unscaled), the fixed physics step and the frame counter.
class Time {
public:
    static constexpr float kFixedDeltaTime = 0.02f;

    double GameTime() const { return _gameTime; }
    float DeltaTime() const { return _delta; }
    double RealTime() const { return _realTime; }
    float RealDeltaTime() const { return _realDelta; }
    float TimeScale() const { return _timeScale; }
    void SetTimeScale(float scale) { _timeScale = scale < 0 ? 0 : scale; }
    float FixedDeltaTime() const { return _fixedDelta; }
    void SetFixedDeltaTime(float step) { _fixedDelta = step > 0 ? step : kFixedDeltaTime; }
    float MaximumDeltaTime() const { return _maxDelta; }
    void SetMaximumDeltaTime(float seconds) { _maxDelta = seconds > 0 ? seconds : _maxDelta; }
    std::int64_t FrameCount() const { return _frame; }
    int TargetFrameRate() const { return _targetFrameRate; }
    // -1 or 0 means uncapped.
    void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }

    // Advances both clocks by one frame of the given real delta.
    void Advance(double realDelta);

private:
    double _gameTime = 0;
    double _realTime = 0;
    float _delta = 0;
    float _realDelta = 0;
    float _timeScale = 1;
    float _fixedDelta = kFixedDeltaTime;
    float _maxDelta = 1.0f / 3.0f;
    std::int64_t _frame = 0;
    int _targetFrameRate = -1;
};

}  // namespace engine
