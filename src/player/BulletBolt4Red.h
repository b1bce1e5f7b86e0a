#pragma once
#include "player/BulletBolt4.h"

// The BulletBolt4 bolt, tinted red.
class BulletBolt4Red : public BulletBolt4 {
public:
    BulletBolt4Red();
    const RuntimeClassRecord* getClass() const override;

    static const RuntimeClassRecord classRecord;
};
