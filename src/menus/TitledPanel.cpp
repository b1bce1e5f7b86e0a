/*
 * Owns a frame skin built at construction in the button style. render draws the frame, then prints
 * the caption with the medium font, centred on the panel's x at 30 units below the frame's top
 * edge.
 */
#include "menus/TitledPanel.h"
#include "app/Global.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "render/FontQuad.h"
#include "render/FrameSkin.h"
#include "render/Quad.h"

namespace {
constexpr UColor CAPTION_COLOR = 0x80BF80FFu; // 0xFFBF80FF at half alpha
}

FrameSkin* makePanelFrame(bool bHighlighted, float width, float height)
{
    const char* image = bHighlighted ? "gui-game-button:2" : "gui-game-button:0";
    // The resource lookup passes true, as for the other images the menus require.
    auto* frame = new FrameSkin(static_cast<Quad*>(qel->pResourceManager->find(image, true)));
    frame->setBorders(25, 20, 20, 25);
    frame->setSize(width, height);
    return frame;
}

void printPanelCaption(const std::string& caption, float x, float y, float z)
{
    global->fontMedium->print(x, y, z, CAPTION_COLOR, caption, FONT_CENTRE_X | FONT_CENTRE_Y);
}

TitledPanel::TitledPanel(float x, float y, float z, const std::string& captionText, float width, float height,
                         bool bHighlighted)
    : caption(captionText)
{
    pSkin = makePanelFrame(bHighlighted, width, height);
    // The panel owns the frame skin.
    bOwnsSkin = true;
    setPosition(x, y, z);
}

TitledPanel::~TitledPanel() = default;

void TitledPanel::render()
{
    Renderable::render();
    // For a frame 200 high at y 0, the caption sits at y 70.
    printPanelCaption(caption, position.x, position.y + pSkin->height / 2 - 30.0f, position.z);
}
