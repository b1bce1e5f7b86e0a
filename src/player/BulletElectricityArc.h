#pragma once
#include "engine/ObjectPointer.h"
#include "engine/Vector3.h"
#include "player/BeamLife.h"
#include "player/Bullet.h"
#include "player/SoundLoop.h"

class ElectricityArcSkin;
class Quad;
class Sound;

// A long crackling electric arc that an enemy fires from a fixed point along
// its heading. It lives for 1 / rate seconds, fades in and out, and only while
// at full strength hits the first player volume it crosses, once a frame; it
// never dies on impact, hums while it lives, and goes with its anchor. The
// kinds set the picture, sound and size; the base has none of its own.
class BulletElectricityArc : public Bullet {
public:
    BulletElectricityArc();
    ~BulletElectricityArc() override;
    const RuntimeClassRecord* getClass() const override;

    void tick(double time, double dt) override;
    // The game object, then progress, rate and fade as 16-bit floats.
    void netCopy(Packet* packet) override;
    // The arc's skin: a travelling wave of 16 knots at High detail, 8 below.
    void netPostReplicate() override;

    virtual void local_launch(GameObject* newAnchor, Vector3 at, float newHeading, float newRate, float newFade);
    void rpc_local_launch(GameObject* newAnchor, const Vector3& at, float newHeading, float newRate, float newFade);

    // Server only: the first hittable player volume the arc crosses now.
    CollisionVolume* findTarget(QelBase* list) const;

    static const RuntimeClassRecord classRecord;

    Sound* loopSound = nullptr;
    Quad* classprop_pRefQuad = nullptr;
    float taper = 0.0f;
    float scrollSpeed = 0.0f;
    float length = 0.0f;
    float widthScale = 1.0f;
    float arcScale = 1.0f;
    SoundLoop soundLoop;
    ObjectPointer anchor{this};
    BeamLife life;
    ElectricityArcSkin* arc = nullptr;

protected:
    struct Kind {
        const char* loopSound;
        const char* refQuad;
        float taper;
        float scrollSpeed;
        float length;
        float widthScale;
        float arcScale;
    };
    void setKind(const Kind& kind);
    // Turns the arc to the angle.
    void aim(float angle);
};
