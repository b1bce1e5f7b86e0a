/*
 * Declares the registered class that adds a tint colour to the sixfold BulletBolt2Huge bolt.
 */
#pragma once
#include "player/BulletBolt2Huge.h"

// The BulletBolt2Huge bolt, tinted red.
class BulletBolt2HugeRed : public BulletBolt2Huge {
public:
    BulletBolt2HugeRed();
    const RuntimeClassRecord* getClass() const override;

    static const RuntimeClassRecord classRecord;
};
