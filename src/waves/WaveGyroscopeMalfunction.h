#pragma once
#include "waves/Wave.h"

// Campaign wave 23: 32 Vorlens wander about the field, at most four at a
// time, while the starfield's scroll direction jumps to a new random
// direction every 3 s. The lower part of the field is marked as dangerous.
class WaveGyroscopeMalfunction : public Wave {
public:
    static constexpr int VORLENS = 32;
    static constexpr int MAX_ACTIVE = 4;
    static constexpr double GYRO_INTERVAL = 3.0;
    // Each new direction is reached in this many seconds.
    static constexpr float TURN_SECONDS = 1.0f;

    WaveGyroscopeMalfunction();
    const RuntimeClassRecord* getClass() const override;
    static const RuntimeClassRecord classRecord;

    // On the server: every 3 s the controller turns the scroll direction to
    // a new random angle; the clients follow its call.
    void tick(double time, double dt) override;
    // The title, then the danger sign over the lower part of the field.
    void local_showTitle() override;
    void local_createWave() override;
    void rpc_local_showTitle();
    void rpc_local_createWave();

    double gyroTimer = 0.0;
    double gyroInterval = GYRO_INTERVAL;
};
