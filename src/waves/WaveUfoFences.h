#pragma once
#include "waves/Wave.h"

class EnemyGroup;

// A wave the campaign never picks; only the class registry's factory makes
// it. Two stages of pylons wander along the middle of the field, four and
// then five, each a firing saucer above a heavy barrier, joined by a fence
// that burns for one second in every five.
class WaveUfoFences : public Wave {
public:
    static constexpr int STAGE_SIZES[2] = {4, 5};
    // A stage whose saucers are gone while its barriers hold the next stage
    // back: after this long the barriers leave, so the wave goes on.
    static constexpr double BARRIERS_GRACE = 10.0;

    WaveUfoFences();
    const RuntimeClassRecord* getClass() const override;
    static const RuntimeClassRecord classRecord;

    // On the server: the grace of a stage that only barriers hold.
    void tick(double time, double dt) override;
    void local_showTitle() override;
    void local_createWave() override;
    void rpc_local_showTitle();
    void rpc_local_createWave();

    // The stage in play while another waits behind it, or null.
    static EnemyGroup* findStageHoldingTheNext();
    // Whether anything under the group still keeps the wave running.
    static bool holdsEssential(const QelBase& group);
    // Everything non-essential under the group leaves as at a wave's end.
    static void seeOff(const QelBase& group);

    // Seconds on the server with only barriers in the stage in play.
    double barriersOnlyTime = 0.0;
};
