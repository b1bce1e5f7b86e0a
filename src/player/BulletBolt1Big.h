#pragma once
#include "player/BulletBolt1.h"

// The BulletBolt1 bolt, twice the size.
class BulletBolt1Big : public BulletBolt1 {
public:
    BulletBolt1Big();
    const RuntimeClassRecord* getClass() const override;

    static const RuntimeClassRecord classRecord;
};
