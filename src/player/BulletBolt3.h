/*
 * Declares a bolt subclass of BulletBolt with its own constructor and runtime class record.
 */
#pragma once
#include "player/BulletBolt.h"

// The "bulletBolt3" bolt.
class BulletBolt3 : public BulletBolt {
public:
    BulletBolt3();
    const RuntimeClassRecord* getClass() const override;

    static const RuntimeClassRecord classRecord;
};
