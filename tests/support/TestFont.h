#pragma once
#include <string>

class FontQuad;
class QelBase;
class TempFolder;

// A font for a running engine: glyphs of 6 x 8 texels for the codes 0 to 127
// (the space has none and advances 4), letter spacing 1, so that every other
// character advances 7. Its page is written into the temporary folder and
// loaded from there (textures wider than 256 texels allowed); the page texture and the font become children of owner.
FontQuad* makeTestFont(TempFolder& temp, QelBase& owner, const std::string& name = "testfont");
