#include "render/RingQuad.h"
#include "render/QuadImage.h"
#include "render/Texture.h"
#include <algorithm>
#include <cmath>

namespace {
constexpr float TWO_PI = 6.2831855f;
}

RingQuad::RingQuad(int segmentCount) : segments(std::max(segmentCount, 1))
{
    addSegmentSpokes(0.0f);
    vertexBuffer.resize(2 * segments + 2);
    QuadImage::clearVertices(vertexBuffer);
}

void RingQuad::addSpoke(float turn, float u)
{
    // The last pair lies exactly on the first, closing the ring.
    if (turn >= 1.0f && !spokes.empty())
        spokes.push_back({spokes.front().x, spokes.front().y, u});
    else
        spokes.push_back({std::cos(TWO_PI * turn), std::sin(TWO_PI * turn), u});
}

// One pair a segment, u running on past 1: the texture's wrapping repeats an
// image that is the whole width of its texture.
void RingQuad::addSegmentSpokes(float uSpan)
{
    for (int i = 0; i <= segments; ++i) {
        float turn = static_cast<float>(i) / static_cast<float>(segments);
        addSpoke(turn, uSpan * turn);
    }
}

// u running from 0 to uSpan would leave the repeating to the texture's
// wrapping, which repeats all of the texture, the empty rest beside the image
// too (the ring strips take a corner of theirs, and the ring showed as
// separate blades). So u stays within the image, and where the image starts
// again two pairs share a place, one at its right edge and one at its left.
// More repeats than segments could not be shown and would only cost vertices.
void RingQuad::addSeamedSpokes(float uSpan)
{
    float span = std::isfinite(uSpan) ? std::clamp(uSpan, 0.0f, static_cast<float>(segments)) : 0.0f;
    float seam = 1.0f;
    for (int i = 0; i <= segments; ++i) {
        float along = span * static_cast<float>(i) / static_cast<float>(segments);
        for (; seam <= along; seam += 1.0f) {
            addSpoke(seam / span, imageU(1.0f));
            if (seam < span)
                addSpoke(seam / span, imageU(0.0f));
        }
        // A segment's end that falls on a seam has its pairs already.
        bool bOnSeam = i > 0 && span > 0.0f && along == seam - 1.0f;
        if (!bOnSeam)
            addSpoke(static_cast<float>(i) / static_cast<float>(segments), imageU(along - (seam - 1.0f)));
    }
}

// Half a texel in from the image's left and right edges, so that filtering
// takes in nothing from beside it.
float RingQuad::imageU(float across) const
{
    float inset = pTexture && pTexture->width > 0 ? 0.5f / static_cast<float>(pTexture->width) : 0.0f;
    if (uRight < uLeft)
        inset = -inset;
    float left = uLeft + inset;
    float right = uRight - inset;
    return left + (right - left) * across;
}

void RingQuad::setImage(Quad* q, float uSpan)
{
    QuadImage::copy(*this, *q);
    spokes.clear();
    if (std::fabs(uRight - uLeft) >= 1.0f)
        addSegmentSpokes(uSpan);
    else
        addSeamedSpokes(uSpan);
    vertexBuffer.resize(2 * static_cast<int>(spokes.size()));
    for (size_t i = 0; i < spokes.size(); ++i) {
        Vertex& even = vertexBuffer.vertexData[2 * i];
        Vertex& odd = vertexBuffer.vertexData[2 * i + 1];
        even.u = odd.u = spokes[i].u;
        even.v = vTop;
        odd.v = vBottom;
        even.z = odd.z = 0.0f;
        even.color = odd.color = 0xFFFFFFFF;
    }
    setRadii(0.0f, 0.0f);
}

void RingQuad::setRadii(float inner, float outer)
{
    width = height = 2 * std::max(inner, outer);
    Vertex* v = vertexBuffer.vertexData.get();
    for (size_t i = 0; i < spokes.size(); ++i) {
        v[2 * i].x = inner * spokes[i].x;
        v[2 * i].y = inner * spokes[i].y;
        v[2 * i + 1].x = outer * spokes[i].x;
        v[2 * i + 1].y = outer * spokes[i].y;
    }
    vertexBuffer.upload();
}
