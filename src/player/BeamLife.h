#pragma once

// The life of an enemy beam: progress runs from 0 at the launch to 1 at the
// end at rate per second; the first and the last fade of it fade the beam in
// and out, and only in between is the beam at full strength and able to hit.
class BeamLife {
public:
    // Moves the progress on; true when this step passed into the fade-out.
    bool advance(double dt);
    // 0 at the launch and at the end, 1 while full; eased linearly.
    float strength() const;
    // The share of the full opening a taper has: eased out while it fades in,
    // eased in while it fades out.
    float openness() const;
    bool isFull() const;
    bool isOver() const { return progress >= 1.0f; }
    // Seconds the fades take: fade / rate; none without a rate.
    double fadeSeconds() const;

    float progress = 0.0f;
    double rate = 0.0;
    double fade = 0.0;
};
