#pragma once
#include <cstdint>

// Deterministic pseudo-random numbers and smooth value noise for the data
// generator. Nothing here depends on the C library's generator, so the
// generated files are the same on every machine and every run.
class Noise {
public:
    explicit Noise(uint32_t seed) : state(seed * 2654435761u + 0x9E3779B9u) {}

    // Uniform in [0, 1).
    float next();
    float range(float lo, float hi) { return lo + (hi - lo) * next(); }
    int below(int n) { return static_cast<int>(next() * n) % n; }

    // Hash of lattice point (ix, iy) with a seed, uniform in [0, 1).
    static float lattice(int ix, int iy, uint32_t seed);
    // Smooth value noise in [0, 1); with period > 0 it tiles every period units.
    static float value(float x, float y, uint32_t seed, int period = 0);
    // Sum of octaves of value noise in [0, 1); tiles every period units when period > 0.
    static float fbm(float x, float y, uint32_t seed, int octaves, int period = 0);

private:
    uint32_t state;
};
