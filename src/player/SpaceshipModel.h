#pragma once
#include "effects/ExhaustSpaceship.h"
#include "engine/Renderable.h"
#include <vector>

class Quad;

// The picture of a ship: one of two looks, banked by its tilt, with an engine
// flame behind it and, for the classic look at High detail, two side flames
// while it banks. The owner places it each frame and ticks and draws it.
class SpaceshipModel : public Renderable {
public:
    static constexpr int LOOK_CLASSIC = 1;
    static constexpr int LOOK_ALTERNATIVE = 2;

    SpaceshipModel();
    ~SpaceshipModel() override;

    void tick(double time, double dt) override;
    // The flame, the side flames, then the ship on top.
    void render() override;

    // 1 and 2 switch the pictures; the new picture shows at the next tilt.
    void setLook(int newLook);
    // -1..1, from full bank one way to full bank the other.
    void setTilt(float newTilt);
    void setThrust(float strength);
    void setFlameColor(int colorIndex, UColor colour);
    void setFollow(Renderable* owner) { follow = owner; }
    void reset() { exhaust.reset(); }
    // The picture index of a tilt among that many pictures.
    static int pictureIndex(float tilt, int count);

    int look = LOOK_CLASSIC;
    std::vector<Quad*> frames;
    float tilt = 0.0f;
    Renderable* follow = nullptr;
    ExhaustSpaceship exhaust;
    Renderable sideFlameLeft;
    Renderable sideFlameRight;

private:
    bool showsSideFlames() const;
    void placeSideFlame(Renderable& flame, const Vector3& local, float angle);
};
