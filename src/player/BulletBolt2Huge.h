#pragma once
#include "player/BulletBolt2.h"

// The BulletBolt2 bolt, six times the size.
class BulletBolt2Huge : public BulletBolt2 {
public:
    BulletBolt2Huge();
    const RuntimeClassRecord* getClass() const override;

    static const RuntimeClassRecord classRecord;
};
