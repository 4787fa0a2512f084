/*
 * Builds a camera from a pose and keeps the overlay's draw order. Rects and texts live in separate
 * vectors, and uiOrder records how they interleave.
 */
#include "app/desktop/RenderList.h"

#include <utility>

#include <glm/gtc/matrix_transform.hpp>

namespace app {

RenderList::CameraView RenderList::CameraView::Perspective(const engine::Vec3& position, const engine::Quat& rotation,
                                                           float fieldOfView, float aspect, float nearPlane,
                                                           float farPlane) {
    CameraView v;
    v.position = position;
    const engine::Mat4 pose = glm::translate(engine::Mat4(1), position) * glm::mat4_cast(rotation);
    // The pose maps camera space to world space, so its inverse is the view.
    v.view = glm::inverse(pose);
    v.projection = glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearPlane, farPlane);
    return v;
}

// Clearing vectors keeps their storage for the next frame.
void RenderList::Clear() {
    hasCamera = false;
    camera = CameraView{};
    meshes.clear();
    billboards.clear();
    ribbonPoints.clear();
    ribbons.clear();
    worldTexts.clear();
    uiRects.clear();
    uiTexts.clear();
    uiOrder.clear();
}

void RenderList::AddRect(UiRect rect) {
    // The index is taken before the push, so it names the new element. Adding rect, text, rect
    // records rect 0, text 0, rect 1.
    uiOrder.push_back({false, static_cast<std::uint32_t>(uiRects.size())});
    uiRects.push_back(std::move(rect));
}

void RenderList::AddText(UiText text) {
    uiOrder.push_back({true, static_cast<std::uint32_t>(uiTexts.size())});
    uiTexts.push_back(std::move(text));
}

}  // namespace app
