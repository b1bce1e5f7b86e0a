#pragma once
#include "game/GameObject.h"

// The part of a ship that spends the player's missiles: on the server, a
// fresh press of the missile key with a missile left while the ship plays
// costs one missile and sends the launch to every machine. The ship ticks and
// draws it; it is no node of the tree.
class MissileControl : public GameObject {
public:
    const RuntimeClassRecord* getClass() const override;

    void tick(double time, double dt) override;
    virtual void local_setOwner(PlayerInfo* owner);
    // What the launch makes; nothing here.
    virtual void launch(float x, float y, float z, float angle) {}

    void rpc_local_setOwner(PlayerInfo* owner);
    void rpc_launch(float x, float y, float z, float angle);

    static const RuntimeClassRecord classRecord;
};
