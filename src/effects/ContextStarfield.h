#pragma once
#include "engine/ContextBlender.h"
#include "engine/TypedPointer.h"
#include "menus/Starfield.h"
#include "render/InterpolatedValue.h"

// The background of a running game: one endlessly scrolling starfield and, on
// a client with the High detail setting, a hyperspace layer over it that fades
// in during warps. Speed, direction and style are set through remote calls so
// that every machine scrolls the same way.
class ContextStarfield : public ContextBlender {
public:
    static constexpr float HALF_PI = 1.5707964f;

    ContextStarfield();
    ~ContextStarfield() override;
    const RuntimeClassRecord* getClass() const override;

    void netCopy(Packet* packet) override;
    void netPostReplicate() override;
    void tickContents(double time, double dt) override;
    void renderContents() override;

    void rpc_local_setSpeed(float speed, bool bHyperspace);
    void rpc_local_setDirection(float angle);
    void rpc_local_setStyle(int style);
    // The normal layer's image, without a remote call.
    void setStyle(int style);
    void local_setSpeed(float speed, bool bHyperspace);
    void local_setDirection(float angle);

    static const RuntimeClassRecord classRecord;

    // 0: the hyperspace layer is invisible, 1: opaque; a change takes 4 s.
    InterpolatedValue hyperspaceFade{0, 0.25f, true, false};
    float scrollSpeed = 0.0f;
    float scrollDirection = HALF_PI;
    // The star layers are the context's own children, held so that no message
    // deletes them alone.
    TypedPointer<Starfield> normalLayer{this, TypedPointer<Starfield>::HOLDS};
    TypedPointer<Starfield> hyperspaceLayer{this, TypedPointer<Starfield>::HOLDS};
};
