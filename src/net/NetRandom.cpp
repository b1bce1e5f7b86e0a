/*
 * Implements the replicated MT19937 generator. seed fills the 624 state words; next renews all of
 * them in one pass once the index runs out, then tempers one word per call. getI and getF first
 * check that the current role runs on both server and clients, then fold a draw into the asked
 * range. A generator that was never seeded seeds itself with 5489 on its first draw.
 */
#include "net/NetRandom.h"
#include "engine/ErrorManager.h"
#include "engine/NetRole.h"
#include <cmath>

namespace {

// Only code that runs alike on the server and the clients may draw: a draw on
// one machine alone would shift the sequence against the others.
void checkReplicated(const char* function)
{
    NetRole* role = theRole();
    qelAssert(role && role->bExecutesOnServer && role->bExecutesOnClient,
              "THEROLE->bExecutesOnServer && THEROLE->bExecutesOnClient", function);
}

}

void NetRandom::seed(uint32_t value)
{
    state[0] = value;
    for (uint32_t i = 1; i < N; ++i)
        state[i] = 1812433253u * (state[i - 1] ^ (state[i - 1] >> 30)) + i;
    // Index N makes the next draw renew the words before it reads one.
    index = N;
}

uint32_t NetRandom::next()
{
    if (index >= N) {
        // Only an index above N means the generator was never seeded (UNSEEDED is 625); exactly N
        // means the words are used up.
        if (index > N)
            seed(5489u);
        for (int i = 0; i < N; ++i) {
            uint32_t y = (state[i] & 0x80000000u) | (state[(i + 1) % N] & 0x7fffffffu);
            state[i] = state[(i + 397) % N] ^ (y >> 1) ^ ((y & 1u) ? 0x9908b0dfu : 0u);
        }
        index = 0;
    }
    uint32_t y = state[index++];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9d2c5680u;
    y ^= (y << 15) & 0xefc60000u;
    y ^= y >> 18;
    return y;
}

uint32_t NetRandom::getI(int max)
{
    checkReplicated("NetRandom::getI");
    if (max == 0)
        return 0;
    return next() % static_cast<uint32_t>(max);
}

float NetRandom::getF(float max)
{
    checkReplicated("NetRandom::getF");
    if (max == 0.0f)
        return 0.0f;
    // The top draw, 4294967295 with max 10, gives exactly 10; fmod turns that into 0, so the
    // result stays below max.
    return static_cast<float>(std::fmod(static_cast<double>(max) * next() / 4294967295.0, static_cast<double>(max)));
}
