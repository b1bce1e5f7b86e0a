#pragma once
#include "waves/Wave.h"

class EnemyGroup;
class WaveBuilder;

// Campaign waves 24 and 82: a three-level bundle of spinning rings. A centre
// piece has a ring of sub-bundles round it, each a centre piece with a ring of
// smaller bundles, each of those a centre piece with three chicks circling
// it; each ring turns the other way from the one above, and the whole bundle
// travels round a loop in the upper half of the field. In variant 0 the
// centre is a bomb that blasts the bundle round it; variant 1 is larger, on a
// field 1.5 times larger.
class WaveRecursiveBall : public Wave {
public:
    static constexpr float ZOOMED = 1.5f;
    static constexpr float BOMB_BLAST_RADIUS = 300.0f;
    static constexpr int CHICKS_PER_BUNDLE = 3;
    // Ring radii (times the zoom) and spin rates (radians per second, each
    // relative to the ring above) of the three levels.
    static constexpr float RING_RADIUS[3] = {150.0f, 75.0f, 45.0f};
    static constexpr float RING_SPIN[3] = {0.5f, -1.0f, 1.5f};

    WaveRecursiveBall();
    const RuntimeClassRecord* getClass() const override;
    static const RuntimeClassRecord classRecord;

    // The base title, then the zoom of variant 1.
    void local_showTitle() override;
    void local_createWave() override;
    void rpc_local_showTitle();
    void rpc_local_createWave();

    // Sub-bundles round the centre and small bundles round each sub-bundle.
    static int subBundles(int variant) { return variant == 0 ? 4 : 5; }
    static int smallBundles(int variant) { return variant == 0 ? 3 : 4; }
    // Every enemy of the bundle: centre, sub-bundle centres, small-bundle
    // centres and chicks.
    static int enemies(int variant)
    {
        int n1 = subBundles(variant);
        int n2 = n1 * smallBundles(variant);
        return 1 + n1 + n2 + CHICKS_PER_BUNDLE * n2;
    }

private:
    // A group that sits on the parent and turns at that rate from that angle,
    // a member of it.
    static EnemyGroup* spinner(WaveBuilder& build, EnemyGroup* parent, float rate, float startAngle);
};
