#pragma once
#include "player/BulletFork.h"

// The Utensil Poker's heavy fork.
class BulletFork2 : public BulletFork {
public:
    BulletFork2();
    const RuntimeClassRecord* getClass() const override;

    static const RuntimeClassRecord classRecord;
};
