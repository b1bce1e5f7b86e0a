#pragma once
#include "engine/UColor.h"
#include <string>

// A pixel that tells where it came from: x in bits 12-23, y in bits 0-11, alpha 255.
inline UColor patternPixel(int x, int y) { return 0xFF000000u | UColor(x) << 12 | UColor(y); }

// Writes a 32-bit TGA of the pattern, or of one colour when color is not 0.
void writePatternTga(const std::string& path, int width, int height, UColor color = 0);
