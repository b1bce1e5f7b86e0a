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
    int64_t getScore() const { return int64_t(scoreBillions.get()) * 1000000000LL + scoreUnits.get(); }

    MaskedInt scoreUnits;        // 0
    MaskedInt scoreBillions;     // 8
    MaskedInt missionsFlown;     // 16
    MaskedInt missionsCompleted; // 24
    MaskedInt counter32;         // 32
    double flightTime;           // 40
    MaskedInt shotsFired;        // 48
    MaskedInt shotsHit;          // 56
    MaskedInt counter64;         // 64
    MaskedInt missilesFired;     // 72
    MaskedInt livesLost;         // 80
    MaskedInt powerupsOffered;   // 88
    MaskedInt powerupsCollected; // 96
    MaskedInt foodOffered;       // 104
    MaskedInt foodCollected;     // 112
    MaskedInt coinsOffered;      // 120
    MaskedInt coinsCollected;    // 128
    MaskedInt counter136;        // 136
    MaskedInt counter144;        // 144
    MaskedInt keysCollected;     // 152
    MaskedInt enemiesMet;        // 160
    MaskedInt enemiesKilled;     // 168
    MaskedInt ratioFirst;        // 176
    MaskedInt ratioSecond;       // 184
    MaskedInt bestValue;         // 192
    int32_t counters[11];        // 200
    int32_t reserved244;         // 244
    double total248;             // 248
    double total256;             // 256

    // In a wave's statistics the ratio pair counts the hit points given to the
    // wave's enemies and the damage done to them.
    MaskedInt& hitPointsSpawned() { return ratioFirst; }
    MaskedInt& damageDealt() { return ratioSecond; }
    const MaskedInt& hitPointsSpawned() const { return ratioFirst; }
    const MaskedInt& damageDealt() const { return ratioSecond; }
};
static_assert(sizeof(Statistics) == 264);
static_assert(offsetof(Statistics, flightTime) == 40);
static_assert(offsetof(Statistics, counters) == 200);
static_assert(offsetof(Statistics, total256) == 256);
