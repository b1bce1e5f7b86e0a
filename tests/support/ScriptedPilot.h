#pragma once
#include "engine/Vector3.h"

// A player at the local machine's controls: it holds the fire button and
// steers the ship sideways, with the keys of the first key set, until the
// ship lines up with a target. It learns which way the right key moves the
// ship first, so it flies alike on a field turned sideways.
class ScriptedPilot {
public:
    static constexpr int LEARNING_FRAMES = 16;
    // Closer than this along the steering axis counts as lined up.
    static constexpr float LINED_UP = 15.0f;

    // One frame's controls for a ship at that point and a target there.
    void fly(const Vector3& ship, const Vector3& target);
    // Every control let go.
    void land();

private:
    void press(bool bLeft, bool bRight);

    int frames = 0;
    Vector3 learnedFrom;
    Vector3 rightwards;
};
