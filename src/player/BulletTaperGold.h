#pragma once
#include "player/BulletTaper.h"

// The golden cone of a boss part.
class BulletTaperGold : public BulletTaper {
public:
    BulletTaperGold();
    const RuntimeClassRecord* getClass() const override;

    static const RuntimeClassRecord classRecord;
};
