#pragma once
#include "engine/Vector3.h"
#include "waves/Wave.h"
#include <string>

class SafeBox;
class WaveBuilder;

// The wave before most bosses: variant + 1 armoured boxes (one to three in
// the campaign) cross the field three times each, to a new height every time, and leave
// unless they are broken open for their satellites.
class WaveSafeBox : public Wave {
public:
    // Just outside the side edges: 1.1 x 1.1 half widths from the centre.
    static constexpr float OUTSIDE = 1.21f;
    static constexpr float CROSSING_SECONDS = 8.0f;
    static constexpr float CROSSING_RATE = 0.125f;
    static constexpr int CROSSINGS = 3;

    WaveSafeBox();
    const RuntimeClassRecord* getClass() const override;
    static const RuntimeClassRecord classRecord;

    void local_createWave() override;
    void rpc_local_createWave();

    // A constructed box in the enemy layer, its random spin drawn, not yet
    // placed: the placement's random height is drawn after the spin.
    static SafeBox* makeBox(WaveBuilder& build);
    // The box glides to the point in 8 seconds, easing by the type, and stays
    // there for the seconds given (0: for ever).
    static void glide(SafeBox* box, Vector3 to, int easing, float seconds);
    // The satellite-fire tip of that text with the mouse button and the key
    // bound to satellite fire.
    static std::string satelliteFireText(int textId);
};
