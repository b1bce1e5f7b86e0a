#pragma once
#include "waves/WaveBoss.h"

// Campaign wave 100, the end of the tenth planet: the ship has its say, and
// the iron chef flies in with its arms full of food.
class WaveBossChef : public WaveBoss {
public:
    static constexpr const char* BOSS_CLASS = "BossIronChefWithArms";

    WaveBossChef();
    const RuntimeClassRecord* getClass() const override;
    static const RuntimeClassRecord classRecord;

    void local_showTitle() override;
    void local_createWave() override;
    void rpc_local_showTitle();
    void rpc_local_createWave();
};
