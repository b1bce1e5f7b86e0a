#pragma once
#include "engine/Vector3.h"
#include "player/Bullet.h"

class ClipQuad;
class Quad;

// A fast streak: a long thin sprite whose head is the bullet's position. It
// tests hits along a segment behind its head, hits at most once in its life,
// and is removed when its whole length has passed the point of impact or when
// it leaves the view. Clients draw only the part of the track it has really
// covered, cut off at the point of impact. Launched with an owner it hits
// enemies, without one the players.
class BulletFast : public Bullet {
public:
    BulletFast();
    ~BulletFast() override;
    const RuntimeClassRecord* getClass() const override;

    void tick(double time, double dt) override;
    // The GameObject copy, then velocity x and y, hitRange, travelled and speed
    // as 16-bit floats.
    void netCopy(Packet* packet) override;

    virtual void local_launch(PlayerInfo* owner, float x, float y, float z, float angle, float newSpeed);
    void local_setRange(float range) { hitRange = range; }

    // Points the streak's clip quad at the named image; a missing image leaves
    // the streak without length.
    void setReferenceImage(const char* name);
    // The reference image's width in pixels: the streak's length before scaling.
    float referenceLength() const;

    void rpc_local_launch(PlayerInfo* owner, float x, float y, float z, float angle, float newSpeed);
    void rpc_local_setRange(float range);

    static const RuntimeClassRecord classRecord;

    bool bClipTail = true;
    bool bClipHead = true;
    float hitLengthFraction = 0.8f;
    float hitWidthFactor = 0.0f;
    float widthFactor = 1.0f;
    float lengthScale = 1.0f;
    bool bHasHit = false;
    bool bPlayerBullet = false;
    Vector3 velocity;
    float hitRange = NO_HIT;
    float travelled = 0.0f;
    float speed = 0.0f;
    ClipQuad* clip = nullptr;

private:
    void serverStep();
    void clientSpan();
};
