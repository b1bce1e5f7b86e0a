/*
 * Provides a seeded generator, a lattice hash and value noise built on that hash. next advances
 * the single xorshift state held by the object, while lattice, value and fbm are pure functions of
 * their arguments.
 */
#include "Noise.h"
#include <cmath>

float Noise::next()
{
    // xorshift32
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // Keeps the top 24 bits, which a float holds exactly, so the result is a multiple of 2^-24
    // below 1.
    return (state >> 8) * (1.0f / 16777216.0f);
}

float Noise::lattice(int ix, int iy, uint32_t seed)
{
    uint32_t hsh = static_cast<uint32_t>(ix) * 374761393u + static_cast<uint32_t>(iy) * 668265263u + seed * 2246822519u;
    hsh = (hsh ^ (hsh >> 13)) * 1274126177u;
    hsh ^= hsh >> 16;
    return (hsh >> 8) * (1.0f / 16777216.0f);
}

float Noise::value(float x, float y, uint32_t seed, int period)
{
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    float fx = x - x0, fy = y - y0;
    // Wrapping the corner indices, negative ones included, makes x0 + 1 map to 0 at the last cell,
    // which is what makes the noise tile.
    auto wrap = [period](int v) { return period > 0 ? ((v % period) + period) % period : v; };
    float a = lattice(wrap(x0), wrap(y0), seed), b = lattice(wrap(x0 + 1), wrap(y0), seed);
    float c = lattice(wrap(x0), wrap(y0 + 1), seed), d = lattice(wrap(x0 + 1), wrap(y0 + 1), seed);
    float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    return (a + (b - a) * sx) * (1 - sy) + (c + (d - c) * sx) * sy;
}

float Noise::fbm(float x, float y, uint32_t seed, int octaves, int period)
{
    float sum = 0, amp = 0.5f, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        // Each octave doubles frequency and period, halves amplitude and offsets the seed by 101.
        // Dividing by the amplitude sum, 0.875 for three octaves, keeps the result in [0, 1).
        sum += amp * value(x, y, seed + o * 101u, period);
        norm += amp;
        x *= 2;
        y *= 2;
        if (period > 0)
            period *= 2;
        amp *= 0.5f;
    }
    return sum / norm;
}
