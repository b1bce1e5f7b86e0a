/*
 * Owns a copy of the ladder sub-image as its skin. buildAlongPath rewrites that copy's vertex
 * buffer into a strip of vertex pairs straddling the path, then uploads it.
 */
#include "effects/Ladder.h"
#include "game/BezierPath.h"
#include "render/ParticleSprites.h"
#include "render/Quad.h"
#include "render/QuadImage.h"
#include "render/Texture.h"
#include <algorithm>
#include <cmath>

namespace {
constexpr float HALF_PI = 1.5707964f;
}

Ladder::Ladder()
{
    pStrip = new Quad;
    QuadImage::copy(*pStrip, *static_cast<Quad*>(ParticleSprites::subImage("ladder", 0)));
    setSkin(pStrip);
    bOwnsSkin = true;
}

void Ladder::buildAlongPath(BezierPath* path, float length)
{
    length = std::max(length, 0.0f);
    // There are two vertices per rung step plus two spare pairs, truncated. For example, length 30
    // gives int(30/12 + 2) = 4 pairs, which is 8 vertices.
    int n = 2 * static_cast<int>(length / RUNG_STEP + 2.0f);
    Texture* texture = pStrip->getTexture();
    auto* picture = static_cast<Quad*>(ParticleSprites::subImage("ladder", 0));
    float half = picture->height / 2.0f;
    float vOuter = picture->height / static_cast<float>(texture->imageHeight);
    VertexBuffer& buffer = pStrip->vertexBuffer;
    buffer.resize(n);
    for (int i = 0; i < n; ++i) {
        // Pair i/2 sits at pair × 12, clamped to the length. With length 30 the pairs fall at 0,
        // 12, 24 and 30, so the last spare pair repeats the end.
        float d = std::min(static_cast<float>(i / 2) * RUNG_STEP, length);
        float heading = 0.0f;
        Vector3 p = path->evaluate(d, &heading);
        // Even vertices go a quarter turn left of the heading and odd ones a quarter turn right,
        // each half the picture's height from the path point.
        float side = heading + (i % 2 == 0 ? HALF_PI : -HALF_PI);
        Vertex& v = buffer.vertexData[static_cast<size_t>(i)];
        v.x = p.x + half * std::cos(side);
        v.y = p.y + half * std::sin(side);
        v.z = p.z;
        // u is the distance over the texture width, so the picture tiles along the path. v spans
        // the picture's height in texture units.
        v.u = d / static_cast<float>(texture->imageWidth);
        v.v = i % 2 == 0 ? 0.0f : vOuter;
    }
    buffer.upload();
}
