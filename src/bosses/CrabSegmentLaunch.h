#pragma once
#include "bosses/CrabSegment.h"
#include "engine/ObjectPointer.h"

// The claw at the end of a launch tentacle: it holds a chick or a Vorlen
// and, once the tentacle has aimed it, throws it at a player as soon as the
// player's ship comes into its aiming wedge (or at once when forced).
class CrabSegmentLaunch : public CrabSegment {
public:
    // What the claw holds: nothing, a chick (fast or slow), a Vorlen (fast or slow).
    enum Cargo { CARGO_NONE = 0, CARGO_CHICK_FAST = 1, CARGO_CHICK = 2, CARGO_VORLEN_FAST = 3, CARGO_VORLEN = 4 };
    static constexpr int CARGO_KINDS = 5;
    static constexpr const char* SKIN = "bossCrabAttachments";
    static constexpr int FRAME = 0;
    // The sphere behind the joint, its radius times the segment's size.
    static constexpr float SPHERE_X = -38.0f;
    static constexpr float SPHERE_Y = -2.0f;
    static constexpr float SPHERE_RADIUS = 24.0f;
    // Where the cargo rides in the claw, and its turn there.
    static constexpr float CARGO_X = 55.0f;
    static constexpr float CARGO_TURN = -1.5707964f;
    // The aiming wedge's opening.
    static constexpr float CONE_ANGLE = 3.1415927f / 16.0f;
    // The debug view's wedge.
    static constexpr float WEDGE_LENGTH = 1024.0f;
    static constexpr uint32_t DEBUG_WEDGE = 0x100;

    // The thrown shot of a cargo: 0 none, 1 a chick, 2 a Vorlen; its speed.
    struct Throw {
        int shot;
        float speed;
    };
    static Throw throwOf(int cargo);
    // Whether a cargo from outside is one the claw can hold.
    static bool isCargo(int cargo) { return cargo >= CARGO_NONE && cargo < CARGO_KINDS; }
    // The heading of a throw along the segment's direction a: a quarter turn
    // clockwise on the right, anticlockwise on the left.
    static float throwHeading(float direction, bool bMirrored);

    CrabSegmentLaunch();
    ~CrabSegmentLaunch() override;
    const RuntimeClassRecord* getClass() const override;

    // The swing, the cargo on the claw, the server's aim and throw, the
    // forced throw cleared, the enemy.
    void tick(double time, double dt) override;
    // The enemy, then the cargo.
    void render() override;
    // The segment's state, then target (object reference), cargo (compact
    // int) and bForceLaunch (bit).
    void netCopy(Packet* packet) override;
    // The enemy's, the claw's picture, the cargo's scale and picture.
    void netPostReplicate() override;
    // The segment's set-up, then its sphere.
    void local_construct(Vector3 at, float newScale, float newSize, bool bNewMirrored) override;
    // The cargo's picture: none, a chick or a tumbling Vorlen.
    virtual void updateCargoSkin();

    void local_setCargo(int newCargo);
    void local_setTarget(PlayerInfo* player);
    void local_setForceLaunch(bool bFlag);
    // Every machine: the cargo thrown from the point along the heading; the
    // claw is empty afterwards.
    void local_launch(Vector3 at, float newHeading);

    void rpc_local_construct(Vector3 at, float newScale, float newSize, bool bNewMirrored);
    void rpc_local_setCargo(int newCargo);
    void rpc_local_setTarget(PlayerInfo* player);
    void rpc_local_launch(Vector3 at, float newHeading);
    void rpc_local_setForceLaunch(bool bFlag);

    static const RuntimeClassRecord classRecord;

    float coneAngle = CONE_ANGLE;
    Renderable cargoSprite;
    int32_t cargo = CARGO_NONE;
    ObjectPointer target{this};
    bool bForceLaunch = false;

private:
    // Server: throws when a cargo and a target are set and the target's ship
    // is in the wedge, or when forced.
    void aimAndThrow();
    void drawWedge();
};
