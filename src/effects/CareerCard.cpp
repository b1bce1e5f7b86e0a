/*
 * Builds a career card from a frame skin it creates and owns, and draws its children only while
 * visible.
 */
#include "effects/CareerCard.h"
#include "render/FrameSkin.h"
#include "render/ParticleSprites.h"
#include "render/Quad.h"
#include "render/TextLabel.h"
#include "render/TextLabelBlock.h"

namespace {
constexpr const char* FRAME_IMAGE = "gui-game-panel";
}

CareerCard::CareerCard(int frameIndex, float width, float height, float x, float y, float z)
{
    auto* frame = new FrameSkin(static_cast<Quad*>(ParticleSprites::subImage(FRAME_IMAGE, frameIndex)));
    frame->setBorders(25, 50, 25, 25);
    frame->setSize(width, height);
    setSkin(frame);
    bOwnsSkin = true;
    setPosition(x, y, z);
}

CareerCard::~CareerCard() = default;

void CareerCard::render()
{
    Renderable::render();
    // The frame is always drawn; the children, drawn through QelBase::render, appear only while
    // bVisible is set.
    if (bVisible)
        QelBase::render();
}

void CareerCard::addText(float x, float y, float z, const std::string& text, FontQuad* font, int alignment,
                         int lineStep)
{
    TextLabel model(x, y, z, text, font, TEXT_COLOR);
    model.alignment = alignment;
    model.bShadow = false;
    // The block wraps the text at WRAP_WIDTH, 220 units.
    addChild(new TextLabelBlock(&model, WRAP_WIDTH, lineStep));
}
