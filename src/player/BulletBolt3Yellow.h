#pragma once
#include "player/BulletBolt3.h"

// The BulletBolt3 bolt, tinted yellow.
class BulletBolt3Yellow : public BulletBolt3 {
public:
    BulletBolt3Yellow();
    const RuntimeClassRecord* getClass() const override;

    static const RuntimeClassRecord classRecord;
};
