#pragma once
#include "waves/Wave.h"

// Campaign wave 2: six squads of chicks, each led by a Vorlen, fly in from
// the sides two at a time, loop about three posts on their side and leave on
// the far side. An enemy that gets away spoils the clean-sweep bonus.
class WaveCircus : public Wave {
public:
    static constexpr int POSTS = 3;
    static constexpr int ROUNDS = 3;
    static constexpr int MIN_SQUAD = 8;
    static constexpr int SQUAD_SPREAD = 13;

    WaveCircus();
    const RuntimeClassRecord* getClass() const override;
    static const RuntimeClassRecord classRecord;

    void local_createWave() override;
    void rpc_local_createWave();
};
