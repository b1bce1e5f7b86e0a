#pragma once
#include "engine/ObjectPointer.h"
#include "engine/Vector3.h"
#include "player/BeamLife.h"
#include "player/Bullet.h"
#include "player/SoundLoop.h"

class Quad;
class QuadGrid;
class Sound;
class TaperQuad;

// A cone of light that an enemy fires from a fixed point: it widens from its
// source across the whole play field, opens while it fades in and closes
// while it fades out, and only while fully open hits the first player volume
// inside the cone, once a frame. It never dies on impact, hums while it
// lives, and goes with its anchor. The kinds set the picture, sound and size.
class BulletTaper : public Bullet {
public:
    BulletTaper();
    ~BulletTaper() override;
    const RuntimeClassRecord* getClass() const override;

    void tick(double time, double dt) override;
    // The game object, then spread, progress, rate and fade as 16-bit floats.
    void netCopy(Packet* packet) override;
    // The beam's length and skin: a grid of 32 x 4 cells at High detail,
    // 8 x 2 below (or a taper strip of 16 or 8 segments).
    void netPostReplicate() override;

    virtual void local_launch(GameObject* newAnchor, Vector3 at, float newHeading, float newSpread, float newRate,
                              float newFade);
    void rpc_local_launch(GameObject* newAnchor, const Vector3& at, float newHeading, float newSpread, float newRate,
                          float newFade);

    // The opening of the cone now: growing to spread while fading in, the
    // whole spread while full, closing while fading out.
    float currentSpread() const { return spread * life.openness(); }
    // Server only: the first hittable player volume inside the cone now.
    CollisionVolume* findTarget(QelBase* list) const;
    // The width at the far end of the drawn beam for an opening.
    float endWidth(float opening) const;

    static const RuntimeClassRecord classRecord;

    Sound* loopSound = nullptr;
    Quad* classprop_pRefQuad = nullptr;
    float startWidth = 0.0f;
    float scrollSpeed = 0.0f;
    float bGridSkin = 0.0f;
    float loopFrequency = 1.0f;
    float taperScale = 1.0f;
    SoundLoop soundLoop;
    float beamLength = 0.0f;
    ObjectPointer anchor{this};
    float spread = 0.0f;
    BeamLife life;
    float textureOffset = 0.0f;
    QuadGrid* grid = nullptr;
    TaperQuad* strip = nullptr;

protected:
    struct Kind {
        const char* loopSound;
        const char* refQuad;
        float startWidth;
        float scrollSpeed;
        float loopFrequency;
        float taperScale;
    };
    void setKind(const Kind& kind);

private:
    void reshape();
};
