#pragma once
#include "engine/Renderable.h"

// A portal the ship flies through: it opens over 2 s drawing darkness in,
// stays open, and closes over 2 s; it tilts with its place across the screen
// and spins. States: 0 opening (at creation), 1 open, 2 closing; the owner
// changes them and removes the portal after closing.
class Portal : public Renderable {
public:
    static constexpr int MAX_PARTICLES = 25;
    enum { STATE_OPENING = 0, STATE_OPEN = 1, STATE_CLOSING = 2 };

    Portal(float x, float y, float z, float scale, UColor colour, bool bFlip);
    ~Portal() override;
    void tick(double time, double dt) override;
    // The streaks, then the portal over them.
    void render() override;
    // While opening, the streaks wanted t seconds into the state.
    static int wantedWhileOpening(double t);

    Vector3 centre;
    float portalScale = 1.0f;
    bool bFlip = false;

private:
    void spawnParticle();
};
