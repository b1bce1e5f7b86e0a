#pragma once
#include "player/BulletGatling.h"

// The Vulcan Chaingun's streak at middle power.
class BulletGatling2 : public BulletGatling {
public:
    BulletGatling2();
    const RuntimeClassRecord* getClass() const override;

    static const RuntimeClassRecord classRecord;
};
