#pragma once
#include <cstdint>

// A readable file: from disk or from memory.
class File {
public:
    virtual ~File() = default;
    // Reads up to length bytes; returns the count read, or -1 on a file that is not open.
    virtual int read(void* buffer, int length) = 0;

    int32_t size = 0;
};
