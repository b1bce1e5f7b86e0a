#pragma once
#include "player/BulletTaper.h"

// A boss's wide electric cone, with a deep hum.
class BulletTaperElectro : public BulletTaper {
public:
    BulletTaperElectro();
    const RuntimeClassRecord* getClass() const override;

    static const RuntimeClassRecord classRecord;
};
