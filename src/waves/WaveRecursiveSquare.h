#pragma once
#include "engine/Vector3.h"
#include "waves/Wave.h"

class Enemy;

// Campaign waves 47 and 108, "Vorlen Fractals": 64 Vorlens (gunners in
// variant 1) stand on the corners of a square fractal of three levels. Every
// square steps a quarter turn round its centre every 5 s, the levels turning
// alternately in variant 0 and all one way in variant 1; the Vorlens are
// coloured by their place in the pattern and a bomb drifts into the middle.
class WaveRecursiveSquare : public Wave {
public:
    static constexpr float TOP_RADIUS = 200.0f;
    // Squares smaller than this hold the Vorlens at their corners.
    static constexpr float LEAF_BELOW = 70.0f;
    static constexpr float BOMB_BLAST = 300.0f;
    // The colour wheel of the bodies.
    static constexpr int FRAMES = 48;

    WaveRecursiveSquare();
    const RuntimeClassRecord* getClass() const override;
    static const RuntimeClassRecord classRecord;

    void local_createWave() override;
    void rpc_local_createWave();

    // One level around the parent and everything below it; the centre only
    // colours the Vorlens, direction +1 turns anticlockwise.
    void createLevel(Vector3 centre, float radius, Enemy* parent, float direction);
    // The body frame of a Vorlen whose nominal corner is there.
    static int frameAt(Vector3 corner);
    // The angle of a corner's step j (0 to 3) on a square in the direction.
    static float stepAngle(int corner, int step, float direction);
};
