#pragma once
#include "engine/QelBase.h"

// The galaxy picture at the world's origin with stars twinkling anywhere in a
// field three screens wide and high round it, one every 0.1 to 0.5 s.
class Galaxy : public QelBase {
public:
    Galaxy();
    ~Galaxy() override;
    void tick(double time, double dt) override;

    double nextGlintTime = 0.0;
};
