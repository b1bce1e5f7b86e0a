#pragma once
#include "engine/Renderable.h"
#include "engine/Vector3.h"
#include "render/InterpolatedValue.h"

// One seamlessly tiled star image covering whatever the context's camera sees,
// drifting at an eased speed in an eased direction. The tiles follow the view,
// so moving the camera scrolls the field too.
class Starfield : public Renderable {
public:
    explicit Starfield(bool bHyperspace);
    ~Starfield() override;
    // Moves the field; no children, no state machine.
    void tick(double time, double dt) override;
    void render() override;
    // 0 blue, 1 red, 2 green, 3 cyan; another code keeps the current image.
    // The hyperspace kind always shows its own image.
    void setStyle(int newStyle);

    // Units per second; a new target is reached 4 s after it is set.
    InterpolatedValue speed{0, 0.25f, true, false};
    // Radians, 0 along +x; turns the shorter way, also over 4 s.
    InterpolatedValue direction{0, 0.25f, true, true};
    // Always within one image size, so that the field may drift for hours.
    Vector3 offset;
    bool bHyperspace = false;
    int style = 0;

private:
    void wrapOffset();
};
