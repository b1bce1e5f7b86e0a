#pragma once
#include "waves/Wave.h"

// Campaign wave 106: the three wandering posts of wave 6 on a field 1.5
// times larger, with squads of 32 chicks that swarm round each post in turn,
// squads of 10 Vorlens circling each post and saucer pilots holding them.
class WaveVorlensNChicksLate : public Wave {
public:
    static constexpr int SQUADS = 3;
    static constexpr int CHICKS = 32;
    static constexpr int VORLENS = 10;
    static constexpr int PILOTS = 3;
    static constexpr float ZOOMED = 1.5f;
    // The saucer class of the pilots, found by its registered name.
    static constexpr const char* PILOT_CLASS = "UfoPilotB";

    WaveVorlensNChicksLate();
    const RuntimeClassRecord* getClass() const override;
    static const RuntimeClassRecord classRecord;

    void local_showTitle() override;
    void local_createWave() override;
    void rpc_local_showTitle();
    void rpc_local_createWave();
};
