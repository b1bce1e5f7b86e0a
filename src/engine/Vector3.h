#pragma once

// Three floats: a position or direction in playing-field units.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};
