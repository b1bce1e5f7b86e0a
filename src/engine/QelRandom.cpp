#include "engine/QelRandom.h"

namespace {
uint32_t randomState = 1;
}

// The linear congruential generator of the C standard's example implementation.
int qelRand()
{
    randomState = randomState * 1103515245u + 12345u;
    return static_cast<int>((randomState / 65536u) % 32768u);
}

void qelSrand(uint32_t seed) { randomState = seed; }
