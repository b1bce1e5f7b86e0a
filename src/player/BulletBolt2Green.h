#pragma once
#include "player/BulletBolt2.h"

// The BulletBolt2 bolt, tinted green.
class BulletBolt2Green : public BulletBolt2 {
public:
    BulletBolt2Green();
    const RuntimeClassRecord* getClass() const override;

    static const RuntimeClassRecord classRecord;
};
