#pragma once
#include "engine/Vector3.h"
#include "player/Bullet.h"

// A food item a boss throws, spinning fast: it flies straight at a constant
// speed, hits the players' side and dies on impact. It is thrown from outside
// the view, so it leaves only once it is off screen and moving away from the
// play field.
class BulletLaunchFood : public Bullet {
public:
    static constexpr float HIT_RADIUS = 10.0f;
    static constexpr const char* SHEET = "ironchefProjectiles";

    BulletLaunchFood();
    ~BulletLaunchFood() override;
    const RuntimeClassRecord* getClass() const override;

    void tick(double time, double dt) override;
    // The game object, then foodIndex (compact) and speed (16-bit float); an
    // index that names no picture fails the packet.
    void netCopy(Packet* packet) override;
    // The picture of foodIndex.
    void netPostReplicate() override;

    virtual void local_launch(int index, Vector3 at, float newHeading, float newSpeed);
    void rpc_local_launch(int index, const Vector3& at, float newHeading, float newSpeed);

    // The number of food pictures.
    static int foodCount();
    // 0, or the index of one of the food pictures.
    static bool isFoodIndex(int index);
    // Off screen, the food leaves when it is beyond an edge of the play field
    // and not heading back in.
    static bool isLeaving(const Vector3& at, float heading, float left, float top, float right, float bottom);

    static const RuntimeClassRecord classRecord;

    int32_t foodIndex = 0;
    float speed = 0.0f;
    float spin = 0.0f;

private:
    void showFood();
};
