#pragma once
#include "bosses/BossChick.h"
#include "engine/UColor.h"

// The boss chick of the splitting group: a colour index tints its belly
// layer, and its fire timer lays eggs.
class BossChickColored : public BossChick {
public:
    BossChickColored();
    ~BossChickColored() override;
    const RuntimeClassRecord* getClass() const override;

    // The chick's state, its state machine, then colourIndex (compact int).
    void netCopy(Packet* packet) override;
    // The enemy's part, then the tint of the belly layer.
    void netPostReplicate() override;
    // One egg falling from below the body; the kind is not looked at.
    void local_fire(Vector3 at, int kind) override;
    // The family's set-up, then the colour index.
    virtual void local_construct(int newColourIndex);
    using BossChick::local_construct;

    void rpc_local_construct(int newColourIndex);

    // The tint of a colour index: by the remainder of 4 with the index's
    // sign; a negative index leaves the layer as drawn (false).
    static bool tintOf(int index, UColor& colour);

    static const RuntimeClassRecord classRecord;

    int32_t colourIndex = -1;
};
