#pragma once
#include "app/MaskedInt.h"
#include <cstddef>
#include <cstdint>

// The counters of one game, of a profile's career or of one wave (264 bytes as
// stored). The game controller decides what each counter counts.
class Statistics {
public:
    Statistics() { reset(); }
    void reset();
    void merge(const Statistics& other);
    int64_t getScore() const { return int64_t(scoreBillions.get()) * 1000000000LL + score.get(); }

    // Byte offsets as stored.
    MaskedInt score;               // 0: points scored below one billion
    MaskedInt scoreBillions;       // 8
    MaskedInt missionsFlown;       // 16
    MaskedInt missionsCompleted;   // 24
    MaskedInt wavesFlown;          // 32
    double flightTime;             // 40
    MaskedInt shotsFired;          // 48
    MaskedInt shotsImpacted;       // 56
    MaskedInt satelliteShotsFired; // 64
    MaskedInt missilesUsed;        // 72
    MaskedInt livesLost;           // 80
    MaskedInt powerupsSpawned;     // 88
    MaskedInt powerupsCollected;   // 96
    MaskedInt foodSpawned;         // 104
    MaskedInt foodCollected;       // 112
    MaskedInt coinsSpawned;        // 120
    MaskedInt coinsCollected;      // 128
    MaskedInt keysAvailable;       // 136: key carriers made
    MaskedInt keysSpawned;         // 144: keys dropped
    MaskedInt keysCollected;       // 152
    MaskedInt enemiesSpawned;      // 160
    MaskedInt enemiesKilled;       // 168
    MaskedInt hitPointsSpawned;    // 176
    MaskedInt damageDealt;         // 184
    MaskedInt largestMultikill;    // 192: kept as a maximum by the merge
    int32_t counters[11];          // 200
    int32_t reserved244;           // 244
    double total248;               // 248
    double total256;               // 256
};
static_assert(sizeof(Statistics) == 264);
static_assert(offsetof(Statistics, flightTime) == 40);
static_assert(offsetof(Statistics, counters) == 200);
static_assert(offsetof(Statistics, wavesFlown) == 32);
static_assert(offsetof(Statistics, keysAvailable) == 136);
static_assert(offsetof(Statistics, largestMultikill) == 192);
static_assert(offsetof(Statistics, total256) == 256);
