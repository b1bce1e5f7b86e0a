/*
 * Writes a TGA filled with one colour, or, when color is 0, with each pixel's own coordinates from
 * patternPixel, creating the folder first.
 */
#include "support/TestImages.h"
#include "render/MemoryImageFile.h"
#include <filesystem>

void writePatternTga(const std::string& path, int width, int height, UColor color)
{
    MemoryImageFile image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.row(y)[x] = color ? color : patternPixel(x, y);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    image.saveTGA(path);
}
