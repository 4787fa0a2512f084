#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

// Idle animation of coins and other collectables: spin, bob and pulse, each switchable.
class CollectableAnimator : public engine::Component {
public:
    bool isAnimated = false;
    bool isRotating = false;
    bool isFloating = false;
    bool isScaling = false;

    // Spin axis and weight in Euler degrees, times rotationSpeed per second.
    engine::Vec3 rotationAngle{0, 0, 0};
    float rotationSpeed = 0;

    // Distance per frame along the local z axis (not scaled by the frame time); its sign flips
    // after every leg of floatRate seconds, so the object goes back and forth.
    float floatSpeed = 0;
    bool goingUp = true;
    float floatRate = 0;
    float floatTimer = 0;

    // The local scale approaches endScale while scalingUp, startScale otherwise; the direction
    // flips after every leg of scaleRate seconds.
    engine::Vec3 startScale{0, 0, 0};
    engine::Vec3 endScale{0, 0, 0};
    bool scalingUp = true;
    float scaleSpeed = 0;
    float scaleRate = 0;
    float scaleTimer = 0;

    void OnFrame() override;

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("isAnimated", isAnimated);
        ar.Field("isRotating", isRotating);
        ar.Field("isFloating", isFloating);
        ar.Field("isScaling", isScaling);
        ar.Field("rotationAngle", rotationAngle);
        ar.Field("rotationSpeed", rotationSpeed);
        ar.Field("floatSpeed", floatSpeed);
        ar.Field("goingUp", goingUp);
        ar.Field("floatRate", floatRate);
        ar.Field("floatTimer", floatTimer);
        ar.Field("startScale", startScale);
        ar.Field("endScale", endScale);
        ar.Field("scalingUp", scalingUp);
        ar.Field("scaleSpeed", scaleSpeed);
        ar.Field("scaleRate", scaleRate);
        ar.Field("scaleTimer", scaleTimer);
    }

private:
    engine::math::EulerCache _spinTurn;

    void Spin(float dt);
    void Bob(float dt);
    void Pulse(float dt);
};
