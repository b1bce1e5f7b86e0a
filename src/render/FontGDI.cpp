#include "render/FontGDI.h"

FontGDI::FontGDI() = default;
FontGDI::~FontGDI() = default;
void FontGDI::print(int, int, const std::string&) {}
