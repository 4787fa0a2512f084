#pragma once

#include "engine/core/Component.h"

// Slides its object from side to side along local x, for as long as the object lives.
class MovingGateAnimation : public engine::Component {
public:
    static constexpr float kEdgeX = 2.2f;
    static constexpr float kSeconds = 2.0f;

    void OnFirstFrame() override;

    bool IsMovingToRight() const { return _isMovingToRight; }
    void SetMovingToRight(bool toRight) { _isMovingToRight = toRight; }

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("_isMovingToRight", _isMovingToRight);
    }

private:
    bool _isMovingToRight = false;
};
