#pragma once
#include "game/GameObject.h"

// The base of what is attached to a player's ship: the ship draws it under
// itself when bDrawUnder is set, and is shielded while an attachment with
// bShield is attached.
class Sidekick : public GameObject {
public:
    const RuntimeClassRecord* getClass() const override;

    virtual void setOwner(PlayerInfo* owner);

    static const RuntimeClassRecord classRecord;

    bool bDrawUnder = false;
    bool bShield = false;
};
