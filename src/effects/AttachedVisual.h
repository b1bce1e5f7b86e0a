#pragma once
#include "engine/ObjectPointer.h"
#include "engine/Renderable.h"

// A visual tied to the life of a target: once attached it removes itself when
// the target is gone, and when a lifetime is set, when it runs out. It owns its
// skin.
class AttachedVisual : public Renderable {
public:
    AttachedVisual();
    ~AttachedVisual() override;
    void attachTo(QelBase* target);

    // Seconds left; 0 means no limit.
    double lifetime = 0.0;
    ObjectPointer target;
    bool bAttached = false;

protected:
    // The checks every tick makes.
    void tickAttachment(double dt);
};
