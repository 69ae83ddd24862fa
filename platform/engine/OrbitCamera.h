#pragma once

#include "platform/engine/ActionInterval.h"

namespace engine {

// Turns the view of a node on a sphere around it: the radius, the angle
// from the z axis and the angle around it each run from their start by
// their delta over the duration (degrees). Headless: the node's own
// position, scale and rotation are left alone; the current view is readable
// from the action (a card turned by 90° around z shows its edge).
class OrbitCamera : public ActionInterval {
public:
    static OrbitCamera* create(float duration, float radius, float deltaRadius, float angleZ,
                               float deltaAngleZ, float angleX, float deltaAngleX);
    bool initWithDuration(float duration, float radius, float deltaRadius, float angleZ,
                          float deltaAngleZ, float angleX, float deltaAngleX);

    void update(float t) override;
    OrbitCamera* clone() const override;
    OrbitCamera* reverse() const override;

    float getRadius() const { return radius_; }
    float getAngleZ() const { return angleZ_; }
    float getAngleX() const { return angleX_; }
    // The view now.
    float getCurrentRadius() const { return currentRadius_; }
    float getCurrentAngleZ() const { return currentAngleZ_; }
    float getCurrentAngleX() const { return currentAngleX_; }
    // Apparent width of the node as seen now, as a share of its own.
    float getApparentWidthFactor() const;

protected:
    OrbitCamera() = default;

private:
    float radius_ = 0.f, deltaRadius_ = 0.f;
    float angleZ_ = 0.f, deltaAngleZ_ = 0.f;
    float angleX_ = 0.f, deltaAngleX_ = 0.f;
    float currentRadius_ = 0.f, currentAngleZ_ = 0.f, currentAngleX_ = 0.f;
};

}  // namespace engine
