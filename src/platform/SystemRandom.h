#pragma once
#include <cstdint>

// Unpredictable numbers from the operating system's random source, for
// values a peer must not be able to guess (session and peer ids).
namespace SystemRandom {
uint32_t word();
}
