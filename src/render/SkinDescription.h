#pragma once
#include "engine/Vector3.h"
#include "render/PixelRect.h"
#include <vector>

class MemoryIniFile;

// One sub-image of a texture: its rectangle in image pixels and its hot spot.
struct SkinDescription {
    PixelRect sourceRect;
    Vector3 hotspot;

    // Without a description the whole image is the one sub-image.
    static SkinDescription wholeImage(int width, int height);
    // Odd sizes move the picture half a pixel right and down, so that its edges
    // stay on whole pixels; the adjustments move it right and down.
    static Vector3 hotspotFor(int width, int height, int adjustX, int adjustY);
    // Sub-image i comes from the section "Skin i"; there are as many as the file
    // has sections. A missing section or required key is fatal.
    static std::vector<SkinDescription> readAll(MemoryIniFile& ini);
};
