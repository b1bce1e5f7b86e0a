#pragma once
#include <cstdint>

// The program's own C-style random generator: 15-bit results (0..QEL_RAND_MAX),
// the same sequence on every machine and library. Used for everything that is
// not replicated (visual effects, picks); replicated code uses NetRandom.
constexpr int QEL_RAND_MAX = 32767;
int qelRand();
void qelSrand(uint32_t seed);
