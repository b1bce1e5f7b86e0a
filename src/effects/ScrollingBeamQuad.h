#pragma once
#include "render/Quad.h"

// A beam whose image repeats along its length, once per texture width, and
// runs along it at scrollSpeed texture widths per second.
class ScrollingBeamQuad : public Quad {
public:
    ScrollingBeamQuad();
    ~ScrollingBeamQuad() override;
    void tick(double time, double dt) override;

    void setRefQuad(Quad* quad);
    void setLength(float length);

    float scrollSpeed = 0.0f;
    Quad* refQuad = nullptr;
};
