#pragma once
#include "engine/Renderable.h"
#include <string>

class FontQuad;

// The base of the framed cards of the career strips: a panel frame of the
// career card picture, with its texts and widgets as children, drawn only
// while the frame is in view.
class CareerCard : public Renderable {
public:
    static constexpr int WRAP_WIDTH = 220;
    static constexpr UColor TEXT_COLOR = 0xFFBF80FFu;

    // The frame is sub-image frameIndex of the card picture at this size.
    CareerCard(int frameIndex, float width, float height, float x, float y, float z);
    ~CareerCard() override;

    // The frame, then, while it is in view, the children.
    void render() override;

protected:
    // A card text: pale orange, no shadow, wrapped to the card's width as a
    // block of labels. A line step of -1 takes the font's height.
    void addText(float x, float y, float z, const std::string& text, FontQuad* font, int alignment,
                 int lineStep = -1);
};
