#pragma once

// An integer rectangle of texels, y growing downwards; left and top inside,
// right and bottom outside. The fields run left, top, bottom, right.
struct PixelRect {
    int left = 0;
    int top = 0;
    int bottom = 0;
    int right = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool operator==(const PixelRect&) const = default;
};
