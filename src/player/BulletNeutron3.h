#pragma once
#include "player/BulletNeutron.h"

// The Neutron Gun's biggest pellet.
class BulletNeutron3 : public BulletNeutron {
public:
    BulletNeutron3();
    const RuntimeClassRecord* getClass() const override;

    static const RuntimeClassRecord classRecord;
};
