#pragma once
#include "engine/QelBase.h"
#include "engine/Vector3.h"
#include "render/FloatRect.h"

// The view of one context. With the global projection (90 degree horizontal
// field of view) the default camera at (0, 0, -400) makes one world unit at
// depth 0 one logical pixel of the 800 x 600 screen, origin in the middle, y
// up. The eye and the look-at point are snapped to whole units and shifted by
// the measured texel alignment, so that textures at whole positions map texel
// for pixel.
class Camera : public QelBase {
public:
    Camera();
    ~Camera() override;
    const RuntimeClassRecord* getClass() const override;

    // Snaps position and lookTarget into eye and lookAt.
    void tick(double time, double dt) override;
    // Sets the device's view transform; draws nothing.
    void render() override;
    // Hook for moving cameras, called after the context's contents tick.
    virtual void update(double time, double dt) {}

    // The world rectangle seen at depth z.
    FloatRect getVisibleRect(float z) const;
    // Logical screen position (0..800 left to right, 0..600 bottom to top) to
    // the world point at depth z, and back.
    Vector3 screenToWorld(float x, float y, float z) const;
    Vector3 worldToScreen(float x, float y, float z) const;
    // The up vector of the view.
    Vector3 upVector() const;

    static const RuntimeClassRecord classRecord;

    Vector3 position;
    Vector3 lookTarget;
    Vector3 eye;
    Vector3 lookAt;
    float rollAngle = 0.0f;
};
