#pragma once
#include "engine/QelBase.h"
#include "engine/UColor.h"
#include "engine/Vector3.h"
#include "platform/Matrix.h"

class Skin;

// An engine object that is drawn: position, rotation and scale between an
// optional matrix before and one after them, a colour, and a skin that does the
// drawing. Its world transform (and, on request, the inverse) and its bounding
// circle are rebuilt by every setter, so they are always current.
class Renderable : public QelBase {
public:
    Renderable();
    ~Renderable() override;
    const RuntimeClassRecord* getClass() const override;

    // Draws the skin when visible to the current context's camera; children are
    // not drawn.
    void render() override;
    bool isHit() override;
    void addPropertiesTo(PropertyContainer* container) override;

    virtual void applyColor();
    virtual void buildXform(Matrix* m);
    virtual void calcXform();
    virtual void calcBounds();
    virtual void updateVisibility();
    virtual bool isPointInside(float x, float y, float z);
    virtual bool isPointInsideBounds(float x, float y, float z);
    virtual bool isPointInsideCollisionBounds(float x, float y, float z);
    virtual bool collide(Renderable* other);
    virtual void local2world(Vector3& out, const Vector3& in);
    virtual void world2local(Vector3& out, const Vector3& in);
    virtual void updateVisual();
    // The full self-description; a renderable read back rebuilds its picture.
    void netSerialize(Packet* packet) override;
    virtual void setScale(float s);
    virtual void setPostScale(float x, float y, float z);
    virtual Vector3 getPostScale();
    virtual void setPostScaleXY(float s);
    virtual void setPreMatrix(const Matrix* m);
    virtual void setPostMatrix(const Matrix* m);

    void setPosition(float x, float y, float z);
    void setScaleXYZ(float sx, float sy, float sz);
    void setSkin(Skin* skin);
    // Each argument may be null to keep the current value.
    void setTransform(Skin* skin, const Vector3* newPosition, const Vector3* newRotation, const Vector3* newScale);

    static const RuntimeClassRecord classRecord;

    Matrix worldMatrix;
    Matrix invWorldMatrix;
    Vector3 boundsCentre;
    UColor color = 0xFFFFFFFF;
    float boundsRadius = 0.0f;
    float collisionSensitivity = 1.0f;
    bool bDontDraw = false;
    bool bOwnsSkin = false;
    bool bHasInvXform = false;
    Matrix preMatrix;
    Matrix postMatrix;
    Skin* pSkin = nullptr;
    Vector3 position;
    Vector3 rotation;
    Vector3 scale{1.0f, 1.0f, 1.0f};
    Vector3 postScale{1.0f, 1.0f, 1.0f};
    int frameStamp = -1;

private:
    void drawDebugShapes();
};
