#pragma once
#include "engine/Vector3.h"
#include "waves/Wave.h"
#include <vector>

class NetRandom;

// Campaign waves 62, 65 and 68: sixteen small arrow formations of Morraks,
// one, three or six by the variant, that fall through the field one after
// another, each at its own speed on its own slanted curve.
class WaveMorrakFlyby : public Wave {
public:
    static constexpr int FORMATIONS = 16;
    // The launcher lets a formation go every 1 to 2 s.
    static constexpr double RELEASE_MIN = 1.0;
    static constexpr double RELEASE_MAX = 2.0;
    // Every Morrak of a flyby shows this sprite variant.
    static constexpr int SPRITE_VARIANT = 5;

    // One formation's fall: its speed and its start and end across the field,
    // in fractions of the half width.
    struct Fall {
        float speed;
        float startX;
        float endX;
    };

    WaveMorrakFlyby();
    const RuntimeClassRecord* getClass() const override;
    static const RuntimeClassRecord classRecord;

    // The subtitle of the variant, then the base's title.
    void local_showTitle() override;
    void local_createWave() override;
    void rpc_local_showTitle();
    void rpc_local_createWave();

    // The subtitle of a variant, 0 for none.
    static int subtitleOf(int waveVariant);
    // The slots of a formation in that variant, relative to its point.
    static std::vector<Vector3> slotsOf(int waveVariant);
    // The next formation's fall from the shared generator, in the wave's order
    // of draws; the end is drawn again while it lies too close to the start.
    static Fall drawFall(NetRandom& random);
};
