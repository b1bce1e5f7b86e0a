#pragma once
#include "enemies/Enemy.h"
#include <vector>

class EnemyGroup;
class Skin;

// A rock of a supernova: it drifts in a straight line and spins, shows one of
// nine shapes, and comes in three sizes. Shot down, a large or medium chunk
// breaks into two of the next smaller size that fly apart and leaves a
// floating coin; a small one crumbles into smoke. A chunk that drifts out of
// the play field leaves without any reward.
class SupernovaChunk : public Enemy {
public:
    static constexpr int TYPES = 9;
    static constexpr int SIZES = 3;
    static constexpr int LARGE = 2;
    static constexpr int HIT_POINTS = 10;

    SupernovaChunk();
    ~SupernovaChunk() override;
    const RuntimeClassRecord* getClass() const override;

    // Drift and spin; the server removes a chunk that has left the field.
    void tick(double time, double dt) override;
    // The enemy's state, then velocity (x and y, 16-bit floats), chunkSize and
    // chunkType (compact signed), spin (16-bit float). A size or type no
    // chunk has fails the packet.
    void netCopy(Packet* packet) override;
    // The volumes join the enemy side; the points and the shape's frame.
    void netPostReplicate() override;
    // Points and loot; the server leaves a coin and the two pieces.
    void local_destroy(GameObject* killer) override;
    // On every machine: a random shape, the heading and speed, a random turn
    // and spin, the size's scale, the hit points and the shape's volumes.
    virtual void local_construct(int size, Vector3 at, float speed, float newHeading);

    using Enemy::rpc_local_construct;
    void rpc_local_construct(int size, Vector3 at, float speed, float newHeading);

    // A constructed chunk, replicated and loaded, in the group when one is
    // given, else in the controller's enemy layer.
    static SupernovaChunk* spawn(int size, Vector3 at, float speed, float newHeading, EnemyGroup* group);
    static bool isKnownSize(int size) { return size >= 0 && size < SIZES; }
    static bool isKnownType(int type) { return type >= 0 && type < TYPES; }
    // Points of a size before the wave's bonus.
    static int basePoints(int size);
    // The angle by which each piece of a split turns off the heading.
    static float splitOffset(int size);
    // Whether a chunk off the field at that point and velocity is moving away from it.
    static bool isLeaving(const Vector3& at, const Vector3& velocity, float left, float top, float right, float bottom);

    static const RuntimeClassRecord classRecord;

    int32_t chunkType = 0;
    int32_t chunkSize = LARGE;
    Vector3 velocity;
    std::vector<Skin*> frames;
    float spin = 0.0f;

private:
    void addVolumes();
    void splitApart();
    void crumble();
};
