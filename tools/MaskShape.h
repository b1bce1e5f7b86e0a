#pragma once
#include "Canvas.h"
#include <cstdint>
#include <vector>

// Turns a coverage mask (a rendered text line) into a signed-distance shape,
// so lettering can be outlined, bevelled and filled like any other shape.
class MaskShape {
public:
    // The mask is w x h, row 0 on top; it is placed with its centre at (cx, cy)
    // in pen units and magnified by scale.
    static Shape make(const std::vector<uint8_t>& mask, int w, int h, float cx, float cy, float scale);
};
