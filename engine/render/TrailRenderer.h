#pragma once

#include <vector>

#include "engine/render/Gradient.h"
#include "engine/render/Renderer.h"

namespace engine {

struct TrailPoint {
    Vec3 position{0};
    double time = 0;  // game time when recorded
};

// A ribbon behind a moving object. Each late frame it records the object's position once the
// object has moved at least MinVertexDistance since the last point, and drops points older than
// Time seconds. Points run from oldest to newest; the presenter adds the object's current
// position as the head. Activating clears the trail, so a pooled object never streaks from
// where it was last used.
class TrailRenderer : public Renderer {
public:
    static constexpr int kMaxPoints = 512;

    void OnEnabled() override;
    void OnDisabled() override;

    float Time() const { return _time; }
    void SetTime(float seconds) { _time = seconds; }
    float StartWidth() const { return _startWidth; }
    void SetStartWidth(float w) { _startWidth = w; }
    float EndWidth() const { return _endWidth; }
    void SetEndWidth(float w) { _endWidth = w; }
    float MinVertexDistance() const { return _minVertexDistance; }
    void SetMinVertexDistance(float d) { _minVertexDistance = d; }
    bool Emitting() const { return _emitting; }
    void SetEmitting(bool on) { _emitting = on; }
    const Gradient& ColorGradient() const { return _colorGradient; }
    void SetColorGradient(const Gradient& g) { _colorGradient = g; }
    // Start and end colours: the gradient's ends.
    void SetColors(const Color& start, const Color& end) { _colorGradient = Gradient(start, end); }

    const std::vector<TrailPoint>& Points() const { return _points; }
    void Clear() { _points.clear(); }
    // Width and colour at t along the trail: 0 at the head (newest), 1 at the tail.
    float WidthAt(float t) const { return math::Lerp(_startWidth, _endWidth, t); }
    Color ColorAt(float t) const { return _colorGradient.Evaluate(t); }

    // Called by the render registry each late frame.
    void Record(double now);

    template <class Archive>
    void Fields(Archive& ar) {
        Renderer::Fields(ar);
        ar.Field("time", _time);
        ar.Field("startWidth", _startWidth);
        ar.Field("endWidth", _endWidth);
        ar.Field("minVertexDistance", _minVertexDistance);
        ar.Field("emitting", _emitting);
        ar.Field("colorGradient", _colorGradient);
    }

private:
    float _time = 5;
    float _startWidth = 1;
    float _endWidth = 0;
    float _minVertexDistance = 0.1f;
    bool _emitting = true;
    Gradient _colorGradient;
    std::vector<TrailPoint> _points;
};

}  // namespace engine
