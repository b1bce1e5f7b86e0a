#pragma once
#include <cstdint>

// The random generator of replicated code: MT19937, the same sequence on every
// machine. Its 2500 bytes (624 state words, then the index) are stored raw by
// session recordings, so the layout is fixed.
class NetRandom {
public:
    static constexpr int N = 624;
    static constexpr uint32_t UNSEEDED = 625;

    void seed(uint32_t value);
    uint32_t next();
    // next() modulo max; 0 without drawing when max is 0. Both draws are only
    // for code that runs alike on the server and the clients (inside a call
    // that runs on both); anywhere else they end the program.
    uint32_t getI(int max);
    // [0, max); 0 without drawing when max is 0.
    float getF(float max);

    uint32_t state[N] = {};
    uint32_t index = UNSEEDED;
};
static_assert(sizeof(NetRandom) == 2500, "the recording stores the generator raw");
