/*
 * The base drawable shape: a centred rectangle with a hot spot, whose plain form draws nothing and
 * maps points unchanged. drawAt builds a short-lived renderable that points at the skin, so the
 * skin can be drawn once without an owner of its own.
 */
#include "render/Skin.h"
#include "platform/Matrix.h"
#include "engine/Renderable.h"

namespace {
BasicLink* createSkin() { return new Skin; }
}

const RuntimeClassRecord Skin::classRecord = {"Skin", &QelBase::classRecord, createSkin};

const RuntimeClassRecord* Skin::getClass() const { return &classRecord; }

Skin::Skin() = default;

Skin::~Skin() = default;

void Skin::applyHotspot(Matrix& m)
{
    m.m[3][0] -= hotspot.x;
    m.m[3][1] -= hotspot.y;
    m.m[3][2] -= hotspot.z;
}

bool Skin::hitTest(float x, float y, float)
{
    // The bounds are half-open, so a point exactly on the right or top edge misses, and two skins
    // sharing an edge never both claim it.
    return -width / 2 <= x && x < width / 2 && -height / 2 <= y && y < height / 2;
}

void Skin::draw(Renderable*) {}

Vector3 Skin::getHalfSize() { return {width / 2, height / 2, 0.0f}; }

void Skin::mapToShape(Vector3& out, const Vector3& in) { out = in; }

void Skin::mapFromShape(Vector3& out, const Vector3& in) { out = in; }

void Skin::mapToPreviousShape(Vector3& out, const Vector3& in) { out = in; }

void Skin::mapFromPreviousShape(Vector3& out, const Vector3& in) { out = in; }

void Skin::setAlignment(int code)
{
    // Keypad layout: the column gives x (left, centre, right), the row y.
    static const int COLUMN[10] = {0, -1, 0, 1, -1, 0, 1, -1, 0, 1};
    static const int ROW[10] = {0, -1, -1, -1, 0, 0, 0, 1, 1, 1};
    if (code < 0 || code > 9)
        return;
    // For example, code 9 with width 100 and height 40 gives the hot spot (50, 20), and code 1
    // gives (-50, -20).
    hotspot = {COLUMN[code] * width / 2, ROW[code] * height / 2, 0.0f};
}

void Skin::drawAt(float x, float y, float z, UColor color)
{
    // The renderable lives only for this call and is skipped by the visibility test, so the skin
    // is drawn wherever the point is.
    Renderable r;
    r.bSkipVisibility = true;
    r.color = color;
    r.pSkin = this;
    r.setPosition(x, y, z);
    r.render();
}
