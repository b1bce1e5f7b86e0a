#pragma once
#include "bosses/ChickBoss.h"

class MotionSegment;

// The giant aproned chick, red apron, that squeaks as it bobs. The variants
// give it its hit points, points and attack script; both drop in from above
// the play field and wander between their attacks.
class BossSuperchick : public ChickBoss {
public:
    static constexpr float ENTRY_TANGENT = 200.0f;
    // The entry ends at this fraction of the play field's height above the centre.
    static constexpr float ENTRY_END = 0.25f;
    // The squeaks play when the bob passes these phases.
    static constexpr float SQUEAK1_PHASE = 0.1f;
    static constexpr float SQUEAK2_PHASE = 0.6f;

    BossSuperchick();
    ~BossSuperchick() override;
    const RuntimeClassRecord* getClass() const override;

    // Which squeaks a bob step from one phase to the next passes: bit 0 the
    // first, bit 1 the second.
    static int squeaksPassed(float before, float after);

    static const RuntimeClassRecord classRecord;

protected:
    BossSuperchick(int hitPoints, int pointsValue);
    void onBobStep(float before, float after) override;
    // Every machine: the drop from the start height (a multiple of the play
    // field's height) to the upper half, then state 1.
    void enter(float startHeightFactor);
    float displayWidth() const;
    // Clients: a dashed warning line from the point along the roll, as long
    // as the display is wide times the factor, attached to the boss for a
    // second, into the back layer.
    void warnLine(Vector3 at, float roll, float lengthFactor, UColor colour);
    // Clients: a warning cone from the point, a second long.
    void warnCone(Vector3 at, float roll, float halfAngle, UColor colour);
};
