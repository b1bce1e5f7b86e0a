#pragma once
#include "waves/Wave.h"

// A wave the campaign never picks; only the class registry's factory makes
// it. Two stages of pylons wander along the middle of the field, four and
// then five, each a firing saucer above a heavy barrier, joined by a fence
// that burns for one second in every five. The next stage comes only when
// the one in play is empty, its barriers included.
class WaveUfoFences : public Wave {
public:
    static constexpr int STAGE_SIZES[2] = {4, 5};

    WaveUfoFences();
    const RuntimeClassRecord* getClass() const override;
    static const RuntimeClassRecord classRecord;

    void local_showTitle() override;
    void local_createWave() override;
    void rpc_local_showTitle();
    void rpc_local_createWave();

};
