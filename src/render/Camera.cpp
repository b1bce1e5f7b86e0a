/*
 * Keeps a requested position and lookTarget and, on each tick, snaps both into eye and lookAt:
 * whole units plus the graphics service's texel alignment. On render it hands these to the device
 * as the view transform. The visible rectangle and the screen-world conversions scale linearly
 * with depth measured from the camera.
 */
#include "render/Camera.h"
#include "engine/Qel.h"
#include "platform/GraphicsDevice.h"
#include "render/QelGraphics.h"
#include <cmath>

namespace {
BasicLink* createCamera() { return new Camera; }

QelGraphics& graphics() { return *qel->pQelGraphics; }

bool hasGraphics() { return qel && qel->pQelGraphics; }

// trunc goes toward zero: -3.7 with alignment 0.5 gives -2.5.
float snap(float v, float alignment) { return std::trunc(v) + alignment; }
}

const RuntimeClassRecord Camera::classRecord = {"Camera", &QelBase::classRecord, createCamera};

const RuntimeClassRecord* Camera::getClass() const { return &classRecord; }

Camera::Camera()
{
    // Without the graphics service (objects built outside a running engine) the
    // logical screen is the standard 800 units wide.
    float width = hasGraphics() ? static_cast<float>(graphics().logicalWidth) : 800.0f;
    position = {0.0f, 0.0f, -width / 2.0f};
    lookTarget = {0.0f, 0.0f, 0.0f};
    // Fills eye and lookAt at once, before any engine tick.
    tick(0.0, 0.0);
}

Camera::~Camera() = default;

void Camera::tick(double, double)
{
    const Vector3 a = hasGraphics() ? graphics().texelAlignment : Vector3{};
    eye = {snap(position.x, a.x), snap(position.y, a.y), position.z};
    lookAt = {snap(lookTarget.x, a.x), snap(lookTarget.y, a.y), lookTarget.z};
}

Vector3 Camera::upVector() const { return {std::sin(rollAngle), std::cos(rollAngle), 0.0f}; }

void Camera::render()
{
    graphics().dxDevice->setTransform(TransformType::VIEW, Matrix::lookAtLH(eye, lookAt, upVector()));
}

FloatRect Camera::getVisibleRect(float z) const
{
    float d = z - position.z;
    float r = graphics().aspectRatio;
    // Distance d is the half width at depth z, which matches the 90 degree horizontal field of
    // view.
    return {lookTarget.x - d, lookTarget.y + d * r, lookTarget.x + d, lookTarget.y - d * r};
}

namespace {
// The lower left corner of the visible rectangle at the look-at plane and the
// world units per logical pixel at depth z.
struct ScreenMapping {
    float left;
    float bottom;
    float scale;
};

ScreenMapping mappingOf(const Camera& c, float z)
{
    QelGraphics& g = graphics();
    float d0 = c.lookAt.z - c.position.z;
    // For the default camera at z -400, width 800 and depth 0, left is -400 and scale is 1. So
    // screen x 0 is world -400 and screen x 800 is world 400.
    return {c.lookTarget.x - d0, c.lookTarget.y - d0 * g.aspectRatio,
            (z - c.eye.z) / (static_cast<float>(g.logicalWidth) * 0.5f)};
}
}

Vector3 Camera::screenToWorld(float x, float y, float z) const
{
    ScreenMapping m = mappingOf(*this, z);
    return {x * m.scale + m.left, y * m.scale + m.bottom, z};
}

Vector3 Camera::worldToScreen(float x, float y, float z) const
{
    ScreenMapping m = mappingOf(*this, z);
    return {(x - m.left) / m.scale, (y - m.bottom) / m.scale, z};
}
