#pragma once
#include <cstdint>

// A counter that resists editing (264 bytes): two masked copies at places the
// key chooses among random filler, and a check word. A value whose copies or
// check do not agree reads as 0.
class ProtectedInt {
public:
    int32_t get() const;
    void set(int32_t value);
    // Wraps round at the ends of the range rather than overflowing.
    void add(int32_t amount) { set(static_cast<int32_t>(static_cast<uint32_t>(get()) + static_cast<uint32_t>(amount))); }

private:
    static constexpr int SLOTS = 64;
    uint32_t check(uint32_t value) const;

    uint32_t key = 0;
    uint32_t salt = 0;
    uint32_t words[SLOTS] = {};
};
static_assert(sizeof(ProtectedInt) == 264);
