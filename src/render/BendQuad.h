#pragma once
#include "render/Quad.h"

// A strip of segment pairs that bends along a circular arc, its left end
// fixed: limbs, tentacles and beams. A positive angle bends it upwards. The
// bend of the previous frame is kept, so that hit tests of a moving limb can
// compare last frame's shape with this frame's.
class BendQuad : public Quad {
public:
    BendQuad();

    Vector3 getHalfSize() override;
    void mapToShape(Vector3& out, const Vector3& in) override;
    void mapFromShape(Vector3& out, const Vector3& in) override;
    void mapToPreviousShape(Vector3& out, const Vector3& in) override;
    void mapFromPreviousShape(Vector3& out, const Vector3& in) override;
    void sizeToTexture() override;
    // After a change of segments or bVertical.
    virtual void rebuildStrip();
    virtual void buildGeometry();

    void copyImage(Quad* q);
    void setBend(float angle);
    // The point of the flat strip named by a keypad code (1 bottom left ... 9
    // top right), bent, becomes the hot spot; codes above 9 are ignored.
    void setAlignment(int code);

    int segments = 2;
    float bendAngle = 0.0f;
    float bendRadius = 0.0f;
    float halfLength = 0.0f;
    float halfThickness = 0.0f;
    // The image's length runs along v.
    bool bVertical = false;
    // The engine frame of the first bend change in the frame.
    int bendFrame = -1;
    float prevBendAngle = 0.0f;
    float prevBendRadius = 0.0f;

private:
    bool bentThisFrame() const;
    float stripParameter(int pair) const;
    void mapToBend(float angle, float radius, Vector3& out, const Vector3& in) const;
    void mapFromBend(float angle, float radius, Vector3& out, const Vector3& in) const;
};
