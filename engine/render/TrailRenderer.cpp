/*
 * Keeps a time-ordered list of positions that the RenderRegistry grows and trims through Record
 * while the component is enabled.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/core/World.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

void TrailRenderer::OnEnabled() {
    Clear();
    _points.reserve(kMaxPoints);
    GetWorld().GetSystem<RenderRegistry>().Add(this);
}

void TrailRenderer::OnDisabled() {
    if (auto* r = GetWorld().FindSystem<RenderRegistry>()) r->Remove(this);
}

void TrailRenderer::Record(double now) {
    // Expire from the old end.
    std::size_t expired = 0;
    while (expired < _points.size() && now - _points[expired].time > _time) ++expired;
    // Points are in time order, so the expired ones lead: with _time 5 and now 12, one at 6.5 goes
    // and one at 7 stays.
    if (expired > 0) _points.erase(_points.begin(), _points.begin() + static_cast<std::ptrdiff_t>(expired));
    // Tested after expiry, so a trail that stopped emitting still shrinks.
    if (!_emitting) return;
    const Vec3 here = GetTransform().Position();
    const float minDistance = _minVertexDistance > 0 ? _minVertexDistance : 0;
    if (!_points.empty() && glm::length(here - _points.back().position) < minDistance) return;
    if (_points.size() >= kMaxPoints) _points.erase(_points.begin());
    _points.push_back({here, now});
}

}  // namespace engine
