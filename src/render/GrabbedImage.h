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
    // The pixel at column x, row y; 0 outside the picture.
    UColor pixel(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= width || y >= height || pixels.size() < static_cast<size_t>(width) * height)
            return 0;
        return pixels[static_cast<size_t>(y) * width + x];
    }
};
