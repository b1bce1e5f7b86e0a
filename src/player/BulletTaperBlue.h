#pragma once
#include "player/BulletTaper.h"

// The blue cone of a saucer pilot, with a high-pitched hum.
class BulletTaperBlue : public BulletTaper {
public:
    BulletTaperBlue();
    const RuntimeClassRecord* getClass() const override;

    static const RuntimeClassRecord classRecord;
};
