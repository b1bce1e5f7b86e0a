/*
 * Collects frames, each a size, a painter and an origin adjustment, and render lays them out with
 * place according to the layout chosen at construction, makes a canvas of the resulting size and
 * runs every painter clipped to its own frame. Placement is written into the frames themselves, so
 * left, top and the image size mean something only after render, and description, which prints
 * them, belongs after it. Frame indices never change, because the packed layout sorts a separate
 * index list.
 */
#include "SpriteSheet.h"
#include <algorithm>
#include <cstdio>

namespace {
// Smallest power of two not below v: 40 gives 64, 64 stays 64, and anything up to 1 gives 1.
int powerOfTwo(int v)
{
    int p = 1;
    while (p < v)
        p *= 2;
    return p;
}
}

int SpriteSheet::addFrame(int w, int h, FramePainter painter, int adjustX, int adjustY)
{
    Frame f;
    f.width = w;
    f.height = h;
    f.adjustX = adjustX;
    f.adjustY = adjustY;
    f.painter = std::move(painter);
    frameList.push_back(std::move(f));
    // The returned index is the frame's position, the index its painter receives and its Skin
    // section number.
    return static_cast<int>(frameList.size()) - 1;
}

void SpriteSheet::addFrames(int count, int w, int h, const FramePainter& painter, int adjustX, int adjustY)
{
    for (int i = 0; i < count; ++i)
        addFrame(w, h, painter, adjustX, adjustY);
}

void SpriteSheet::setAdjust(int index, int adjustX, int adjustY)
{
    frameList.at(index).adjustX = adjustX;
    frameList.at(index).adjustY = adjustY;
}

// Frames go into shelves (rows) of a power-of-two width, tallest first so the
// rows stay tight; the picture's size is rounded up to powers of two, which
// every device accepts without resizing.
void SpriteSheet::place()
{
    // Whole takes the first frame's size unrounded and ignores any others; at throws on a sheet
    // with no frames.
    if (layout == Layout::Whole) {
        width = frameList.at(0).width;
        height = frameList.at(0).height;
        return;
    }
    if (layout == Layout::Strips) {
        // Every frame is widened to the widest and stacked from y 0; only the height is rounded,
        // so frames of 128x32 and 128x16 end at 48 and give a 128x64 image.
        int y = 0, w = 0;
        for (auto& f : frameList)
            w = std::max(w, f.width);
        for (auto& f : frameList) {
            f.width = w;
            f.left = 0;
            f.top = y;
            y += f.height;
        }
        width = w;
        height = powerOfTwo(y);
        return;
    }
    const int PAD = 1;
    long area = 0;
    int widest = 0;
    for (auto& f : frameList) {
        area += static_cast<long>(f.width + PAD) * (f.height + PAD);
        widest = std::max(widest, f.width + PAD);
    }
    // Nine 56x56 frames: padded area 9*57*57 = 29241, 57 rounds to 64, then doubling gives 128 and
    // 256, whose square covers it; four frames fit per shelf (x 0, 57, 114, 171), the third shelf
    // ends at 114+56 = 170 and the height becomes 256.
    int shelfWidth = std::max(powerOfTwo(widest), 16);
    while (static_cast<long>(shelfWidth) * shelfWidth < area && shelfWidth < 2048)
        shelfWidth *= 2;
    std::vector<size_t> order(frameList.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // A stable sort keeps equal heights in the order they were added, so the layout repeats
    // exactly from run to run.
    std::stable_sort(order.begin(), order.end(),
                     [this](size_t a, size_t b) { return frameList[a].height > frameList[b].height; });
    int x = 0, y = 0, shelfHeight = 0;
    for (size_t i : order) {
        Frame& f = frameList[i];
        if (x + f.width > shelfWidth) {
            x = 0;
            y += shelfHeight + PAD;
            shelfHeight = 0;
        }
        f.left = x;
        f.top = y;
        x += f.width + PAD;
        shelfHeight = std::max(shelfHeight, f.height);
    }
    width = shelfWidth;
    height = powerOfTwo(y + shelfHeight);
}

const Canvas& SpriteSheet::render()
{
    place();
    // Each call replaces the previous canvas, so a reference from an earlier render lasts only
    // until the next one.
    canvas = std::make_unique<Canvas>(width, height);
    for (size_t i = 0; i < frameList.size(); ++i) {
        const Frame& f = frameList[i];
        // A 56x56 frame at left 57, top 0 is clipped to x 57..113 and its painter draws around
        // (85, 28).
        canvas->setClip(f.left, f.top, f.left + f.width, f.top + f.height);
        canvas->setOrigin(f.left + f.width * 0.5f, f.top + f.height * 0.5f);
        if (f.painter)
            f.painter(*canvas, static_cast<int>(i), f.width, f.height);
    }
    canvas->clearClip();
    canvas->setOrigin(0, 0);
    return *canvas;
}

std::string SpriteSheet::description() const
{
    std::string text;
    char line[160];
    for (size_t i = 0; i < frameList.size(); ++i) {
        const Frame& f = frameList[i];
        // CRLF line ends, the adjustment keys only when one is non-zero, and a blank line closing
        // each section.
        std::snprintf(line, sizeof line, "[Skin %zu]\r\nleft=%d\r\ntop=%d\r\nwidth=%d\r\nheight=%d\r\n", i, f.left,
                      f.top, f.width, f.height);
        text += line;
        if (f.adjustX != 0 || f.adjustY != 0) {
            std::snprintf(line, sizeof line, "origin_adjust_x=%d\r\norigin_adjust_y=%d\r\n", f.adjustX, f.adjustY);
            text += line;
        }
        text += "\r\n";
    }
    return text;
}
