#pragma once
#include <cstdint>

// A counter that does not show its value in memory or in the profile file:
// the value is stored exclusive-or'd with a per-counter key (8 bytes).
class MaskedInt {
public:
    int32_t get() const { return static_cast<int32_t>(masked ^ key); }
    void set(int32_t value);
    // Wraps round at the ends of the range rather than overflowing.
    void add(int32_t amount) { set(static_cast<int32_t>(static_cast<uint32_t>(get()) + static_cast<uint32_t>(amount))); }

private:
    uint32_t key = 0;
    uint32_t masked = 0;
};
static_assert(sizeof(MaskedInt) == 8);
