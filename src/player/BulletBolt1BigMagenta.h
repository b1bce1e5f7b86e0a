#pragma once
#include "player/BulletBolt1.h"

// The BulletBolt1 bolt, twice the size, tinted magenta.
class BulletBolt1BigMagenta : public BulletBolt1 {
public:
    BulletBolt1BigMagenta();
    const RuntimeClassRecord* getClass() const override;

    static const RuntimeClassRecord classRecord;
};
