#pragma once
#include "player/BulletBolt1.h"

// The BulletBolt1 bolt, tinted cyan.
class BulletBolt1Cyan : public BulletBolt1 {
public:
    BulletBolt1Cyan();
    const RuntimeClassRecord* getClass() const override;

    static const RuntimeClassRecord classRecord;
};
