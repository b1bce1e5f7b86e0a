#pragma once
#include "SpriteSheet.h"
#include <vector>

// Builds the picture and the sub-images of one texture.
using SheetBuilder = void (*)(SpriteSheet& sheet);

// One texture of the data archive: resource name, file, the number of
// sub-images the description defines, the builder, what the picture shows
// and where the number (or the size) comes from.
struct TextureRow {
    const char* name;
    const char* file;
    int frames;
    SheetBuilder build;
    const char* depicts;
    const char* countSource;
    SpriteSheet::Layout layout = SpriteSheet::Layout::Packed;
};

// The catalogue's textures, the two loaded before it, "channel.tga" and the
// sidekicks' pictures.
class TextureManifest {
public:
    static const std::vector<TextureRow>& rows();
};
