#pragma once
#include "player/BulletNeutron.h"

// The Neutron Gun's middle pellet.
class BulletNeutron2 : public BulletNeutron {
public:
    BulletNeutron2();
    const RuntimeClassRecord* getClass() const override;

    static const RuntimeClassRecord classRecord;
};
