#pragma once
#include "player/BulletIon.h"

// The Ion Blaster's heavy bolt: twice the damage and a wider reach.
class BulletIon2 : public BulletIon {
public:
    BulletIon2();
    const RuntimeClassRecord* getClass() const override;

    static const RuntimeClassRecord classRecord;
};
