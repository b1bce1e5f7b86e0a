#pragma once
#include "waves/Wave.h"

// Campaign wave 79: in a sideways-scrolling field three times as large, one
// safe box crosses once from right to left inside a stream of ten large
// supernova chunks, one every 0.7 seconds.
class WaveSupernovaSafeBox : public Wave {
public:
    static constexpr float ZOOMED = 3.0f;
    static constexpr int CHUNKS = 10;
    static constexpr double CHUNK_INTERVAL = 0.7;
    static constexpr float CHUNK_SPEED = 1000.0f;

    WaveSupernovaSafeBox();
    const RuntimeClassRecord* getClass() const override;
    static const RuntimeClassRecord classRecord;

    // The title, then the sideways scroll and the zoom.
    void local_showTitle() override;
    void local_createWave() override;
    void rpc_local_showTitle();
    void rpc_local_createWave();
};
