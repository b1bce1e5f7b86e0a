/*
 * Extends the menu fixture with the career assets and a current profile named "Ace". It also gives
 * frame-running and label-gathering helpers. SetUp writes a 720 x 48 pattern picture and an ini
 * that cuts it into fifteen 48-pixel skins. It then registers that picture and the frame textures,
 * and a key sound.
 */
#include "support/CareerFixture.h"
#include "app/Global.h"
#include "app/Loader.h"
#include "render/Sound.h"
#include "render/TextLabel.h"
#include "support/RegisteredTexture.h"
#include "support/TestImages.h"

void CareerFixture::SetUp()
{
    MenuFixture::SetUp();
    std::string skins;
    // Skin i starts at left 48 * i, so skin 14 starts at 672 and ends at 720, the picture's width.
    for (int i = 0; i < 15; ++i)
        skins += "[Skin " + std::to_string(i) + "]\r\nleft=" + std::to_string(48 * i) +
                 "\r\ntop=0\r\nwidth=48\r\nheight=48\r\n";
    writePatternTga(temp.file("gfx/medals.tga"), 720, 48);
    temp.write("gfx/medals.tga.ini", skins);
    addRegisteredTexture(*global->resourceRoot, "medals", "gfx/medals.tga");
    addFrameTexture("gui-game-panel");
    addFrameTexture("keyIcon");
    keySound = new Sound("keyCollect", {}, false, 3);
    Loader::addResource(keySound, "keyCollect");
    played(keySound);
    global->profileManager.createProfile("Ace");
}

ProfileData& CareerFixture::profile() { return global->profileManager.current(); }

void CareerFixture::run(double seconds, double dt)
{
    // The 1e-9 keeps rounding from adding a frame: run(0.1, 0.02) runs five frames even if the sum
    // after five steps lands just under 0.1.
    for (double t = 0.0; t < seconds - 1e-9; t += dt)
        frame(dt);
}

namespace {
// Depth first: a label comes before the labels under it. Every child link is treated as a QelBase.
void collectLabels(const QelBase& node, std::vector<TextLabel*>& out)
{
    for (BasicLink* c = node.firstChild; c; c = c->nextSibling) {
        if (auto* label = dynamic_cast<TextLabel*>(c))
            out.push_back(label);
        collectLabels(*static_cast<QelBase*>(c), out);
    }
}
}

std::vector<TextLabel*> labelsUnder(const QelBase& node)
{
    std::vector<TextLabel*> labels;
    collectLabels(node, labels);
    return labels;
}

std::string textUnder(const QelBase& node)
{
    std::string text;
    for (TextLabel* label : labelsUnder(node))
        text += label->text;
    return text;
}
