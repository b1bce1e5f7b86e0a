#pragma once
#include "waves/WaveBoss.h"

// Campaign wave 30, the end of the third planet, on a field turned sideways
// and three times as large. The egg cannon glides in, hovers and escapes;
// 9.5 s after the start the mother hen arrives, 3 s later the messages tell
// what happened and the field closes in to twice the size. The script is the
// wave's own state machine: 1 hen, 2 messages and zoom, 3 the fight. The
// wave cannot end before state 3.
class WaveBossMotherZuv : public WaveBoss {
public:
    enum { STATE_HEN = 1, STATE_MESSAGES = 2, STATE_FIGHT = 3 };
    static constexpr float ZOOMED = 3.0f;
    static constexpr double HEN_DELAY = 9.5;
    static constexpr double MESSAGES_DELAY = 3.0;
    static constexpr float MESSAGE_SECONDS = 3.0f;
    static constexpr float FIGHT_ZOOM = 2.0f;
    // The zoom in takes 1 / rate seconds.
    static constexpr float FIGHT_ZOOM_RATE = 1.0f;

    WaveBossMotherZuv();
    const RuntimeClassRecord* getClass() const override;
    static const RuntimeClassRecord classRecord;

    // The base's fields, then the script's state and time in it.
    void netCopy(Packet* packet) override;
    bool isComplete() override;
    void local_onStateChange() override;
    void local_showTitle() override;
    void local_createWave() override;

    void rpc_local_onStateChange();
    void rpc_local_showTitle();
    void rpc_local_createWave();

protected:
    Look look() const override;
};
