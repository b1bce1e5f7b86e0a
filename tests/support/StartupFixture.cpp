/*
 * Brings up the engine and the global object for start-up tests, and writes picture files with ini
 * skin descriptions into the temporary folder. startGlobal starts the engine and builds the global
 * object, which stopGlobal deletes. addFrameTexture registers its texture under the global
 * object's resource root, so makeResourceRoot must have run first.
 */
#include "support/StartupFixture.h"
#include "app/Loader.h"
#include "engine/ContextManager.h"
#include "engine/FileManager.h"
#include "engine/Qel.h"
#include "support/RegisteredTexture.h"
#include "support/TestImages.h"

void StartupFixture::TearDown()
{
    stopGlobal();
    EngineFixture::TearDown();
}

void StartupFixture::startGlobal()
{
    startEngine();
    if (bLooseFiles)
        qel->pFileManager = std::make_unique<FileManager>(FileManagerSwitches{.bUseWad = false});
    // loadStep is a static member of the loader, so it is reset to 0 before each global object is
    // built.
    Loader::loadStep = 0;
    global = makeGlobal();
}

Global* StartupFixture::makeGlobal() { return new TestGlobal; }

void StartupFixture::makeResourceRoot() { global->resourceRoot = new QelBase; }

void StartupFixture::stopGlobal()
{
    delete global;
    global = nullptr;
}

void StartupFixture::writeStartupImages()
{
    writePatternTga(temp.file("gfx/gui/game/progressbar.tga"), 64, 32);
    // Skin 0 is the 64x16 frame at the origin, and skin 1 is the 60x8 bar at (2, 16).
    temp.write("gfx/gui/game/progressbar.tga.ini", "[Skin 0]\r\nleft=0\r\ntop=0\r\nwidth=64\r\nheight=16\r\n"
                                                   "[Skin 1]\r\nleft=2\r\ntop=16\r\nwidth=60\r\nheight=8\r\n");
    writePatternTga(temp.file("gfx/gui/game/mousepointer.tga"), 64, 16);
    std::string frames;
    // The four skins sit at left 0, 16, 32 and 48.
    for (int i = 0; i < 4; ++i)
        frames += "[Skin " + std::to_string(i) + "]\r\nleft=" + std::to_string(16 * i) +
                  "\r\ntop=0\r\nwidth=16\r\nheight=16\r\n";
    temp.write("gfx/gui/game/mousepointer.tga.ini", frames);
}

Texture* StartupFixture::addFrameTexture(const std::string& name)
{
    std::string file = "gfx/" + name + ".tga";
    writePatternTga(temp.file(file), 192, 64);
    std::string skins;
    // The three skins sit at left 0, 64 and 128 across the 192-wide picture.
    for (int i = 0; i < 3; ++i)
        skins += "[Skin " + std::to_string(i) + "]\r\nleft=" + std::to_string(64 * i) +
                 "\r\ntop=0\r\nwidth=64\r\nheight=64\r\n";
    temp.write(file + ".ini", skins);
    return addRegisteredTexture(*global->resourceRoot, name, file);
}
