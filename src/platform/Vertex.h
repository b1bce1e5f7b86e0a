#pragma once
#include <cstdint>

// The one vertex format of the program, 24 bytes, little-endian:
//   offset 0  x      float, world units
//   offset 4  y      float, world units, upwards
//   offset 8  z      float, world units, away from the viewer
//   offset 12 color  32-bit ARGB; in memory the bytes run blue, green, red, alpha
//   offset 16 u      float texture coordinate
//   offset 20 v      float texture coordinate
struct Vertex {
    float x;
    float y;
    float z;
    uint32_t color;
    float u;
    float v;
};
static_assert(sizeof(Vertex) == 24, "the device reads 24-byte vertices");
