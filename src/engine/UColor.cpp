#include "engine/UColor.h"
#include <cstdint>

namespace {
uint32_t scaleByte(uint32_t byte, float f)
{
    float product = static_cast<float>(byte) * f;
    // Products beyond the range of an integer say nothing useful; they count as 0.
    if (!(product > -2.0e9f && product < 2.0e9f))
        return 0;
    return static_cast<uint32_t>(static_cast<int64_t>(product)) & 0xFFu;
}
}

UColor scaleRGB(UColor color, float f)
{
    return (color & 0xFF000000u) | scaleByte((color >> 16) & 0xFFu, f) << 16 | scaleByte((color >> 8) & 0xFFu, f) << 8 |
           scaleByte(color & 0xFFu, f);
}
