#pragma once
#include "Canvas.h"
#include <functional>
#include <memory>
#include <string>
#include <vector>

// One picture of a sheet, drawn with the pen origin at the frame's centre.
using FramePainter = std::function<void(Canvas& canvas, int index, int width, int height)>;

// A texture's picture and its sub-image description: frames of given sizes,
// each with the origin adjustment the description file carries, packed into
// one image. Sheets are built by the painters of the manifest and then
// written as an image plus its ".ini" description.
class SpriteSheet {
public:
    enum class Layout {
        Packed,   // frames packed in rows, one transparent pixel between them
        Strips,   // every frame as wide as the image, stacked (strips tiling in u)
        Whole,    // a single frame that is the whole image (tiling backdrops)
    };

    struct Frame {
        int width = 0, height = 0;
        int adjustX = 0, adjustY = 0;   // origin_adjust_x / origin_adjust_y
        int left = 0, top = 0;          // placement, set by layout()
        FramePainter painter;
    };

    explicit SpriteSheet(Layout layout = Layout::Packed) : layout(layout) {}

    int addFrame(int width, int height, FramePainter painter, int adjustX = 0, int adjustY = 0);
    // count frames of one size painted by one painter (it gets the index).
    void addFrames(int count, int width, int height, const FramePainter& painter, int adjustX = 0, int adjustY = 0);
    void setAdjust(int index, int adjustX, int adjustY);

    // Places the frames, draws them and returns the finished picture.
    const Canvas& render();

    // Off for pictures whose transparent texels must stay black (the self-test).
    void setEdgeBleed(bool b) { bEdgeBleed = b; }
    bool edgeBleed() const { return bEdgeBleed; }

    // The ".ini" description: one "Skin %d" section per frame.
    std::string description() const;

    const std::vector<Frame>& frames() const { return frameList; }
    int imageWidth() const { return width; }
    int imageHeight() const { return height; }

private:
    void place();

    Layout layout;
    std::vector<Frame> frameList;
    int width = 0, height = 0;
    bool bEdgeBleed = true;
    std::unique_ptr<Canvas> canvas;
};
