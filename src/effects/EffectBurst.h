#pragma once
#include "engine/QelBase.h"

// One effect made of many short-lived sprites: a plain container whose
// constructor (in the burst kinds below it) spawns the particles as its
// children, and which removes itself once its last particle is gone. The
// caller adds it to a layer or any other parent. Bursts are local to the
// machine that draws them: never registered, never replicated, and their
// randomness comes from the machine's own generator.
class EffectBurst : public QelBase {
public:
    ~EffectBurst() override;
    void tick(double time, double dt) override;
};
