#pragma once
#include "game/GameObject.h"

// The mine bomb that the missile key drops when the player owns the mine
// bombs: it stays where it was dropped, gathers energy for a second and then
// sets off the super weapon's blast.
class SuperMine : public GameObject {
public:
    const RuntimeClassRecord* getClass() const override;

    // Server: the fuse; then the children (the energy pull).
    void tick(double time, double dt) override;
    virtual void local_construct(PlayerInfo* owner, float x, float y, float z);
    virtual void local_detonate();

    void rpc_local_construct(PlayerInfo* owner, float x, float y, float z);
    void rpc_local_detonate();

    static const RuntimeClassRecord classRecord;

    double fuseTime = 1.0;
};
