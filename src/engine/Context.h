#pragma once
#include "engine/QelBase.h"

// A screen or layer with its own clock.
class Context : public QelBase {
public:
    const RuntimeClassRecord* getClass() const override;
    virtual void tickAsLayer(double time, double dt) { tick(time, dt); }
    virtual void renderAsLayer() { render(); }
    virtual void onEnter(bool bFirstTime) {}

    static const RuntimeClassRecord classRecord;

    bool bDone = false;
    bool bDeleteWhenDone = false;
    double duration = 0.0;
    double totalTime = 0.0;
    double frameTime = 0.0;
    double timeScale = 1.0;
    uint32_t backgroundColor = 0;
};
