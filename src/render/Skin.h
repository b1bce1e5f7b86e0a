#pragma once
#include "engine/QelBase.h"
#include "engine/UColor.h"
#include "engine/Vector3.h"
#include "render/VertexBuffer.h"

struct Matrix;
class Renderable;

// The drawable shape of a renderable: a rectangle of width x height centred on
// the origin (x right, y up, world units), with a hot spot, the point that lands
// on the owner's position and about which the owner's scale and rotation act.
// A plain skin draws nothing; quads and the other shapes do.
class Skin : public QelBase {
public:
    Skin();
    ~Skin() override;
    const RuntimeClassRecord* getClass() const override;

    // Moves the matrix's translation by minus the hot spot.
    virtual void applyHotspot(Matrix& m);
    // -width/2 <= x < width/2 and -height/2 <= y < height/2.
    virtual bool hitTest(float x, float y, float z);
    virtual void draw(Renderable* owner);
    virtual Vector3 getHalfSize();
    // A point of the flat rectangle into the skin's deformed shape and back, for
    // this frame's shape and the previous frame's; plain skins are flat.
    virtual void mapToShape(Vector3& out, const Vector3& in);
    virtual void mapFromShape(Vector3& out, const Vector3& in);
    virtual void mapToPreviousShape(Vector3& out, const Vector3& in);
    virtual void mapFromPreviousShape(Vector3& out, const Vector3& in);

    // The hot spot from a numeric-keypad code (1 bottom left ... 9 top right, 0
    // and 5 the centre) and the current size; other codes change nothing.
    void setAlignment(int code);
    // Draws the skin once at a point, always visible.
    void drawAt(float x, float y, float z, UColor color);

    static const RuntimeClassRecord classRecord;

    Vector3 hotspot;
    VertexBuffer vertexBuffer;
    float width = 0.0f;
    float height = 0.0f;
};
