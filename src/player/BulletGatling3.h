#pragma once
#include "player/BulletGatling.h"

// The Vulcan Chaingun's streak at high power.
class BulletGatling3 : public BulletGatling {
public:
    BulletGatling3();
    const RuntimeClassRecord* getClass() const override;

    static const RuntimeClassRecord classRecord;
};
