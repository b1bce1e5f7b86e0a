#pragma once
#include "engine/Vector3.h"
#include "waves/Wave.h"
#include <string>

class SafeBox;
class WaveBuilder;

// The wave before most bosses: one to three armoured boxes (variants 0 to 2)
// cross the field three times each, to a new height every time, and leave
// unless they are broken open for their satellites.
class WaveSafeBox : public Wave {
public:
    static constexpr int MAX_BOXES = 3;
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

    // Boxes of a variant; a variant outside 0-2 gives the nearest count.
    static int boxCount(int variant);
    // A constructed box in the enemy layer, its sequencer placed at the point.
    static SafeBox* makeBox(WaveBuilder& build, Vector3 at);
    // The box glides to the point in 8 seconds, easing by the type, and stays
    // there for the seconds given (0: for ever).
    static void glide(SafeBox* box, Vector3 to, int easing, float seconds);
    // The satellite-fire tip of that text with the mouse button and the key
    // bound to satellite fire.
    static std::string satelliteFireText(int textId);
};
