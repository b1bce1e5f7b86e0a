/*
 * Declares a bolt subclass of BulletBolt with its own constructor and runtime class record.
 */
#pragma once
#include "player/BulletBolt.h"

// The "bulletBolt4" bolt.
class BulletBolt4 : public BulletBolt {
public:
    BulletBolt4();
    const RuntimeClassRecord* getClass() const override;

    static const RuntimeClassRecord classRecord;
};
