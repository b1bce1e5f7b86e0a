/*
 * Declares the registered bolt class whose constructor picks the bulletBolt2 animation.
 */
#pragma once
#include "player/BulletBolt.h"

// The "bulletBolt2" bolt.
class BulletBolt2 : public BulletBolt {
public:
    BulletBolt2();
    const RuntimeClassRecord* getClass() const override;

    static const RuntimeClassRecord classRecord;
};
