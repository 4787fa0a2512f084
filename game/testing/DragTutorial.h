#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/testing/Tutorial.h"

// Moves the hand along a path, over and over, until the first drag.
class DragTutorial : public Tutorial {
public:
    static constexpr float kPathSeconds = 1.0f;

    // Plays at speed 1 whatever the caller asks.
    void Animate(const std::string& text, float speed) override;
    void OnDestroyed() override;

    void SetPath(std::vector<engine::Ref<engine::Object>> points) { _pathTransforms = std::move(points); }

    template <class Archive>
    void Fields(Archive& ar) {
        Tutorial::Fields(ar);
        ar.Field("_pathTransforms", _pathTransforms);
    }

private:
    void OnDragBegin(engine::Vec3 position);

    std::vector<engine::Ref<engine::Object>> _pathTransforms;
    std::vector<engine::Vec3> _path;
};
