#pragma once
#include "waves/Wave.h"
#include <array>

// Campaign waves 56 and 112, "Let the Games Begin!": 32 Vorlens on a slowly
// turning ring round the play field pass a football across the ring, while
// an inner ring of 16 barriers turns with them. Variant 1 plays with two
// balls, other barriers and other Vorlen colours.
class WaveSurroundFootball : public Wave {
public:
    static constexpr int KICKERS = 32;
    static constexpr int BARRIERS = 16;
    // The second ball of variant 1 starts with this kicker.
    static constexpr int SECOND_BALL_FIRST = 8;

    WaveSurroundFootball();
    const RuntimeClassRecord* getClass() const override;
    static const RuntimeClassRecord classRecord;

    void local_showTitle() override;
    void local_createWave() override;
    void rpc_local_showTitle();
    void rpc_local_createWave();

    // The ball's passes from that kicker: across the ring, then back to the
    // neighbour of the one before, and so on.
    static std::array<int, KICKERS> kickOrder(int first);
    // The body frame of Vorlen k in the variant.
    static int vorlenFrame(int variant, int k);
};
