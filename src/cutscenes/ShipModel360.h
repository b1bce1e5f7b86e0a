#pragma once
#include "effects/ExhaustSpaceship.h"
#include "engine/ObjectPointer.h"
#include "engine/Renderable.h"
#include "render/InterpolatedValue.h"

class Texture;

// A ship of the story scenes drawn from a sheet of views all round: the scene
// sets its position, scale, heading and thrust, and the model picks the view,
// places its engine flame behind it and carries one follower (a speech bubble)
// along. The looks differ in their sheet and in how the sheet covers a turn.
class ShipModel360 : public Renderable {
public:
    explicit ShipModel360(const char* sheetName);
    ~ShipModel360() override;

    void tick(double time, double dt) override;
    // The flame, then the ship over it; nothing of the model's own.
    void render() override;

    // From now on every tick of the ship carries the object along at its
    // present offset from the ship's whole-unit position. The object is
    // released when it dies; a later follower takes over.
    void follow(Renderable* object);

    // The view of the sheet for a heading in [0, 2pi), and whether it is
    // drawn mirrored left to right.
    struct View {
        int frame;
        bool bMirrored;
    };
    virtual View viewFor(float wrappedHeading, int frames) const = 0;
    // The flame's length for a y scale of 1.
    virtual float flameLength() const = 0;
    // Whether the flame also turns with the model's own roll.
    virtual bool flameTurnsWithRoll() const = 0;

    InterpolatedValue thrust{0, 4.0f, true, false};
    // Radians; 0 is nose to the right, pi/2 nose up.
    float heading = 0.0f;
    Renderable ship;
    ExhaustSpaceship exhaust;
    ObjectPointer follower{this};
    Vector3 followOffset;
    Texture* pFrames = nullptr;

private:
    void placeShip();
    void placeExhaust(double time, double dt);
    void carryFollower();
};
