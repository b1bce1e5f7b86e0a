#pragma once
#include "render/Skin.h"

class Quad;

// A nine-slice frame of a quad's image: the corners keep their pixel size, the
// edges stretch one way and the middle both ways. Three strips of 8 vertices,
// top, middle and bottom row.
class FrameSkin : public Skin {
public:
    explicit FrameSkin(Quad* source);

    void draw(Renderable* owner) override;
    // The size of the source's texture rectangle.
    virtual void sizeToSource();

    // Pixels of the source's rectangle taken by each border.
    void setBorders(int left, int top, int bottom, int right);
    // A height of 0 or less keeps the source's height.
    void setSize(float width, float height);

    Quad* source = nullptr;
    float innerLeftU = 0.0f;
    float innerTopV = 0.0f;
    float innerRightU = 0.0f;
    float innerBottomV = 0.0f;
    int borderLeft = 0;
    int borderTop = 0;
    int borderBottom = 0;
    int borderRight = 0;
};
