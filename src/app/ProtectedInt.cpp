/*
 * Holds a 32-bit value as two copies, one masked with a random key and one with its complement,
 * each placed at a key-chosen word among 64 random words, plus a check word made from the value
 * and a salt. get returns the value only when both copies and the check agree.
 */
#include "app/ProtectedInt.h"
#include "app/Global.h"

namespace {
// The slots lie in 0–30, 32–62, and 31 or 63, so the three never overlap.
int firstSlot(uint32_t key) { return static_cast<int>(key % 31); }
int secondSlot(uint32_t key) { return 32 + static_cast<int>((key >> 8) % 31); }
int checkSlot(uint32_t key) { return 31 + static_cast<int>((key >> 16) % 2) * 32; }
}

uint32_t ProtectedInt::check(uint32_t value) const { return (value * 2654435761u) ^ salt ^ 0xA5A5A5A5u; }

int32_t ProtectedInt::get() const
{
    // All zero bytes is a fresh record: the value 0.
    uint32_t a = words[firstSlot(key)] ^ key;
    uint32_t b = words[secondSlot(key)] ^ ~key;
    if (a != b || words[checkSlot(key)] != check(a))
        return 0;
    return static_cast<int32_t>(a);
}

void ProtectedInt::set(int32_t value)
{
    // Each set draws a fresh key, salt and filler, so equal values are stored differently.
    key = randomWord();
    salt = randomWord();
    for (uint32_t& w : words)
        w = randomWord();
    uint32_t v = static_cast<uint32_t>(value);
    words[firstSlot(key)] = v ^ key;
    words[secondSlot(key)] = v ^ ~key;
    words[checkSlot(key)] = check(v);
}
