#pragma once
#include <cstdint>

// A rectangle in world units, y upwards: left, top, right, bottom.
struct FloatRect {
    float x0 = 0.0f;
    float y0 = 0.0f;
    float x1 = 0.0f;
    float y1 = 0.0f;

    // Draw the rectangle at depth 0 with the world transform reset, under the
    // global render state (so the colour's alpha blends). Meant for debug and
    // overlay drawing: each call makes a temporary vertex buffer.
    void drawFilled(uint32_t argb) const;
    void drawOutline(uint32_t argb) const;
    // A point beyond an edge whose velocity does not bring it back across
    // that edge.
    bool isMovingOut(float x, float y, float vx, float vy) const
    {
        return (x > x1 && vx >= 0.0f) || (x < x0 && vx <= 0.0f) || (y > y0 && vy >= 0.0f) || (y < y1 && vy <= 0.0f);
    }
};
