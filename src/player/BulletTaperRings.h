#pragma once
#include "player/BulletTaper.h"

// A boss's cone of slowly travelling rings, sharp at its source.
class BulletTaperRings : public BulletTaper {
public:
    BulletTaperRings();
    const RuntimeClassRecord* getClass() const override;

    static const RuntimeClassRecord classRecord;
};
