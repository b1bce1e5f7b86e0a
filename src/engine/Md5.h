/*
 * Incremental MD5 hasher: update may be called repeatedly with more bytes, and finish then writes
 * the 16-byte digest.
 */
#pragma once
#include <cstddef>
#include <cstdint>

// MD5 message digest (RFC 1321).
class Md5 {
public:
    Md5();
    void update(const void* data, size_t length);
    void finish(uint8_t digest[16]);

private:
    void transform(const uint8_t block[64]);

    uint32_t state[4];
    uint64_t byteCount = 0;
    uint8_t buffer[64] = {};
};
