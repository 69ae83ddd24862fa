/*
 * Interpolates an orbit view from an action's progress and reports how wide a node would look from
 * it. The start values and deltas stay fixed after initialisation, while update rewrites only the
 * current values, which the width factor reads.
 */
#include "platform/engine/OrbitCamera.h"

#include <cmath>

namespace engine {

OrbitCamera* OrbitCamera::create(float duration, float radius, float deltaRadius, float angleZ,
                                 float deltaAngleZ, float angleX, float deltaAngleX) {
    OrbitCamera* action = new OrbitCamera();
    action->initWithDuration(duration, radius, deltaRadius, angleZ, deltaAngleZ, angleX,
                             deltaAngleX);
    action->autorelease();
    return action;
}

bool OrbitCamera::initWithDuration(float duration, float radius, float deltaRadius, float angleZ,
                                   float deltaAngleZ, float angleX, float deltaAngleX) {
    ActionInterval::initWithDuration(duration);
    radius_ = radius;
    deltaRadius_ = deltaRadius;
    angleZ_ = angleZ;
    deltaAngleZ_ = deltaAngleZ;
    angleX_ = angleX;
    deltaAngleX_ = deltaAngleX;
    currentRadius_ = radius;
    currentAngleZ_ = angleZ;
    currentAngleX_ = angleX;
    return true;
}

// Computes from the start values, not from the previous step, so rounding does not build up and t
// may jump either way.
void OrbitCamera::update(float t) {
    currentRadius_ = radius_ + deltaRadius_ * t;
    currentAngleZ_ = angleZ_ + deltaAngleZ_ * t;
    currentAngleX_ = angleX_ + deltaAngleX_ * t;
}

// With z at 60° and x at 0° the result is 0.5; with x at 90° it is 1 whatever z is.
float OrbitCamera::getApparentWidthFactor() const {
    // The view tilts by the z angle towards the direction of the x angle:
    // the node's x axis shrinks by cos z along that direction only.
    const double toRadians = 3.14159265358979323846 / 180.0;
    const double cz = std::cos(currentAngleZ_ * toRadians);
    const double cx = std::cos(currentAngleX_ * toRadians);
    const double sx = std::sin(currentAngleX_ * toRadians);
    return static_cast<float>(std::sqrt(cx * cx * cz * cz + sx * sx));
}

OrbitCamera* OrbitCamera::clone() const {
    return create(getDuration(), radius_, deltaRadius_, angleZ_, deltaAngleZ_, angleX_,
                  deltaAngleX_);
}

// Starts where this action ends, not at the current view: radius 100 with delta 50 becomes 150
// with delta -50.
OrbitCamera* OrbitCamera::reverse() const {
    return create(getDuration(), radius_ + deltaRadius_, -deltaRadius_, angleZ_ + deltaAngleZ_,
                  -deltaAngleZ_, angleX_ + deltaAngleX_, -deltaAngleX_);
}

}  // namespace engine
