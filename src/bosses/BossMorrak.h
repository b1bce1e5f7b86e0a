#pragma once
#include "enemies/Enemy.h"
#include <vector>

class Skin;

// One cell of the Morrak mothership: a small block of the great alien that
// its wave lays out on a grid inside one moving group. A cell is shielded
// (takes no damage, and its shots are dropped) while any of the three cells
// below it, below-left and below-right, remains; once they are gone it turns
// pink, can be shot and fires Morrak shots straight down. A destroyed cell
// throws down a falling chunk of itself; the last cell of the ship leaves a
// satellite. The mothership is thus eaten away from below.
class BossMorrak : public Enemy {
public:
    static constexpr int VARIANTS = 7;
    static constexpr int PARTS = 3;
    static constexpr int HIT_POINTS = 2500;
    static constexpr int POINTS = 2500;
    static constexpr float VOLUME_RADIUS = 18.0f;
    // The cells jump in steps of 9 while their group glides.
    static constexpr float GRID = 9.0f;
    static constexpr float SHOT_DROP = 20.0f;
    static constexpr float SHOT_SPEED = 100.0f;
    static constexpr float CHUNK_SPEED = 100.0f;
    static constexpr UColor EXPOSED_TINT = 0xFFFFD0FF;

    BossMorrak();
    ~BossMorrak() override;
    const RuntimeClassRecord* getClass() const override;

    // The server lays the shield down once the cells below are gone; clients
    // tint an exposed cell; then the enemy (motion and fire timer).
    void tick(double time, double dt) override;
    // The enemy's state, then the three part links and variant (compact
    // signed); a variant the picture lacks fails the packet.
    void netCopy(Packet* packet) override;
    // The enemy's, then the cell's picture.
    void netPostReplicate() override;
    // The enemy's death; the server's chunk (and, for the last cell, the
    // satellite); the clients' blast.
    void local_destroy(GameObject* killer) override;
    // A shot straight down, only from an exposed cell.
    void local_fire(Vector3 at, int kind) override;
    // On every machine: the enemy, the variant, fixed hit points and one
    // shielded volume.
    virtual void local_construct(int newVariant);
    void local_setParts(Enemy* below, Enemy* belowLeft, Enemy* belowRight);

    using Enemy::rpc_local_construct;
    void rpc_local_construct(int newVariant);
    void rpc_local_setParts(Enemy* below, Enemy* belowLeft, Enemy* belowRight);

    static bool isKnownVariant(int value) { return value >= 0 && value < VARIANTS; }

    static const RuntimeClassRecord classRecord;

    // Whether all three cells below are gone.
    bool isUncovered() const;
    // Whether shots can hurt the cell.
    bool isVulnerable() const;

    ObjectPointer parts[PARTS] = {ObjectPointer{this}, ObjectPointer{this}, ObjectPointer{this}};
    int32_t variant = 0;

protected:
    // The group's position snapped to the cells' grid.
    void followMotion() override;

private:
    CollisionVolume* volume() const;
    // Server: whether no other cell of the group is left.
    bool isLastCell() const;
};
