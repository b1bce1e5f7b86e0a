#pragma once
#include "enemies/Enemy.h"

// An invisible enemy without a body that carries a formation along its own
// motion: members whose segments take it as their parent place themselves in
// its frame and add its heading to their own. It never collides, fires,
// drops anything or keeps a wave running.
class FormationAnchor : public Enemy {
public:
    FormationAnchor();
    const RuntimeClassRecord* getClass() const override;

    static const RuntimeClassRecord classRecord;

protected:
    // The sequencer's position, and its heading unless the sequencer turns
    // only what it carries (travel heading mode).
    void followMotion() override;
};
