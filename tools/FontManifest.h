#pragma once
#include <vector>

// One bitmap font of the catalogue: its glyph page, rendered from DejaVu.
struct FontRow {
    const char* fileBase;       // "gfx/font/%s-1.tga"
    const char* resourcePrefix;
    const char* ttf;            // DejaVu file of the fonts-dejavu-core package
    int pixelSize;
    bool bOutline;              // white letters in a dark one-pixel outline
    int firstCode;              // code of the page's first sub-image
    const char* what;
};

class FontManifest {
public:
    static const std::vector<FontRow>& rows();
};
