/*
 * Sets up the front-end screens on the startup fixture's global object and drives its context
 * stack frame by frame. SetUp builds the global and its pre-loader, removes the loader, installs
 * one test font everywhere and registers the pictures the screens look up. addPicture writes each
 * picture as a .tga with an .ini of skins. frame moves the engine timer by an exact step and runs
 * input, the stack's tick and a full scene; run, tapKey and tapMouse are built from frame.
 */
#include "support/FrontEndFixture.h"
#include "app/Loader.h"
#include "engine/ContextManager.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "render/QelGraphics.h"
#include "render/Skin.h"
#include "render/Texture.h"
#include "support/RegisteredTexture.h"
#include "support/TestFont.h"
#include "support/TestImages.h"
#include "text/Language.h"

void FrontEndFixture::SetUp()
{
    startGlobal();
    writeStartupImages();
    global->initPreLoader();
    // The top context after initPreLoader is the loader; deleting it keeps its loading steps out
    // of the frames the tests run.
    delete global->contextManager->getTop(); // the loader
    QelBase& root = *global->resourceRoot;
    FontQuad* font = makeTestFont(temp, root);
    // One font serves all five slots, so text measures the same whatever size a screen picks.
    global->fontTiny = global->fontSmall = global->fontSmallOutline = global->fontMedium = global->fontLarge = font;
    qel->pLanguage->setCurrentLanguage(0);
    // Whole steps from 0 keep every frame's step exact.
    qel->timer.lastTime = qel->timer.previousTime = 0.0;
    for (const char* name : {"starfield", "starfieldRed", "starfieldGreen", "starfieldCyan", "starfieldHyperspace"})
        addPicture(name, STAR_W, STAR_H)->skins[0]->setAlignment(1);
    addPicture("logo", 128, 32, 2);
    addPicture("godcorona1", 64, 64);
    addPicture("godcorona2", 32, 32);
    addPicture("halvornstudios", 100, 50);
    addPicture("channelLogo", 80, 40);
    addPicture("languageFlags", 64, 40);
}

Texture* FrontEndFixture::addPicture(const std::string& name, int width, int height, int count)
{
    std::string file = "gfx/" + name + ".tga";
    writePatternTga(temp.file(file), width * count, height);
    std::string skins;
    // One [Skin i] section per sub-image, at left width * i: the logo, 128 x 32 with count 2,
    // comes from a 256-wide file with skins at left 0 and left 128.
    for (int i = 0; i < count; ++i)
        skins += "[Skin " + std::to_string(i) + "]\r\nleft=" + std::to_string(width * i) + "\r\ntop=0\r\nwidth=" +
                 std::to_string(width) + "\r\nheight=" + std::to_string(height) + "\r\n";
    temp.write(file + ".ini", skins);
    return addRegisteredTexture(*global->resourceRoot, name, file);
}

ContextManager& FrontEndFixture::stack() { return *global->contextManager; }

void FrontEndFixture::frame(double dt)
{
    QelTimer& timer = qel->timer;
    // previousTime takes the old lastTime before dt is added, so the two differ by exactly dt.
    timer.previousTime = timer.lastTime;
    timer.lastTime += dt;
    qel->pQelInput->poll();
    stack().tick(0.0, 0.0);
    qel->pQelGraphics->beginScene();
    stack().render();
    qel->pQelGraphics->endScene();
}

void FrontEndFixture::run(double seconds, double dt)
{
    // The 1e-9 margin stops rounding from adding an extra frame: ten steps of 0.1 sum to just
    // under 1.0 but above 1 - 1e-9, so run(1.0, 0.1) runs exactly ten frames.
    for (double t = 0.0; t < seconds - 1e-9; t += dt)
        frame(dt);
}

Context* FrontEndFixture::push(Context* screen)
{
    stack().addContext(screen);
    return screen;
}

void FrontEndFixture::tapKey(int slot, double dt)
{
    // Press and release are a frame apart, so the first frame's poll sees the key down and the
    // second frame's poll sees it up.
    qel->pQelInput->setKeyState(slot, true);
    frame(dt);
    qel->pQelInput->setKeyState(slot, false);
    frame(dt);
}

void FrontEndFixture::tapMouse(int button, double dt)
{
    qel->pQelInput->setMouseButtonState(button, true);
    frame(dt);
    qel->pQelInput->setMouseButtonState(button, false);
    frame(dt);
}
