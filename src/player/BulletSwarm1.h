#pragma once
#include "player/BulletSwarm.h"

// The Photon Swarm's violet ribbon with a star head.
class BulletSwarm1 : public BulletSwarm {
public:
    BulletSwarm1();
    const RuntimeClassRecord* getClass() const override;

    static const RuntimeClassRecord classRecord;
};
