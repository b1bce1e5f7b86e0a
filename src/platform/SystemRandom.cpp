#include "platform/SystemRandom.h"
#include <cerrno>
#include <chrono>
#include <sys/random.h>

namespace SystemRandom {
uint32_t word()
{
    uint32_t value = 0;
    for (int attempt = 0; attempt < 8; ++attempt) {
        ssize_t got = ::getrandom(&value, sizeof value, 0);
        if (got == static_cast<ssize_t>(sizeof value))
            return value;
        if (got < 0 && errno != EINTR)
            break;
    }
    // Only a kernel without getrandom gets here: the clock is better than a fixed sequence.
    auto ticks = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    return static_cast<uint32_t>(ticks ^ (ticks >> 32)) * 2654435761u;
}
}
