/*
 * Declares the registered bolt class whose constructor picks the bulletBolt1 animation.
 */
#pragma once
#include "player/BulletBolt.h"

// The "bulletBolt1" bolt.
class BulletBolt1 : public BulletBolt {
public:
    BulletBolt1();
    const RuntimeClassRecord* getClass() const override;

    static const RuntimeClassRecord classRecord;
};
