#pragma once
#include "engine/File.h"
#include <vector>

// A file on bytes it owns; the creator fills buffer.
class MemoryFile : public File {
public:
    explicit MemoryFile(int32_t size);
    int read(void* out, int length) override;

    std::vector<uint8_t> buffer;
    int32_t position = 0;
};
