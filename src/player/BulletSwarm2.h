#pragma once
#include "player/BulletSwarm.h"

// The Photon Swarm's heavier gold ribbon, from power level 20.
class BulletSwarm2 : public BulletSwarm {
public:
    BulletSwarm2();
    const RuntimeClassRecord* getClass() const override;

    static const RuntimeClassRecord classRecord;
};
