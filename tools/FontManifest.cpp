#include "FontManifest.h"

namespace {
// The tiny font's page is added "continuing at the next symbol code", which
// starts at 33, so its first sub-image is '!'; every other page starts at
// code 0 with the icon glyphs 0-31 (sub-image 32, the space, is passed over).
const std::vector<FontRow> ROWS = {
    {"font-tiny", "fontTinyTex", "DejaVuSans.ttf", 8, false, 33, "tiny labels, codes 33-255"},
    {"font-small", "fontSmallTex", "DejaVuSans-Bold.ttf", 11, false, 0, "small text with icons 0-31 and codes 33-255"},
    {"font-small-outline", "fontSmallOutlineTex", "DejaVuSans-Bold.ttf", 11, true, 0, "small text outlined for use over the play field"},
    {"font-medium", "fontMediumTex", "DejaVuSans-Bold.ttf", 16, false, 0, "menu captions, score"},
    {"font-large", "fontLargeTex", "DejaVuSans-Bold.ttf", 32, false, 0, "titles and wave messages"},
};
}

const std::vector<FontRow>& FontManifest::rows() { return ROWS; }
