/*
 * In-memory file whose read copies up to length bytes from position onward and advances position;
 * a size of zero or less gives an empty file.
 */
#include "engine/MemoryFile.h"
#include <cstring>

MemoryFile::MemoryFile(int32_t fileSize) : buffer(fileSize > 0 ? static_cast<size_t>(fileSize) : 0)
{
    size = fileSize > 0 ? fileSize : 0;
}

int MemoryFile::read(void* out, int length)
{
    int n = length < size - position ? length : size - position;
    if (n <= 0)
        return 0;
    std::memcpy(out, buffer.data() + position, static_cast<size_t>(n));
    position += n;
    return n;
}
