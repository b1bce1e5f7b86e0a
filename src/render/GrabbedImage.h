#pragma once
#include "engine/UColor.h"
#include <vector>

// A picture of the back buffer: ARGB pixels, top row first.
// (Stands in for the blank image of the image files until they exist; the
// fields follow that class: width, height and the pixels row by row.)
struct GrabbedImage {
    int width = 0;
    int height = 0;
    std::vector<UColor> pixels;
    UColor pixel(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};
