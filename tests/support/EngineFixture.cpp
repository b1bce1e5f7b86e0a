/*
 * Starts the null-device engine in the fixture's temp folder and deletes it when the test ends.
 * The clock, device and audio it returns are kept for tests to drive. The static configuration is
 * written only while bStaticWritten is false. logText reads the program's log from the user
 * folder. useWindowedScreen sets an 800 x 600 window.
 */
#include "support/EngineFixture.h"
#include <fstream>
#include "engine/Logger.h"
#include "engine/Qel.h"
#include "render/QelGraphics.h"
#include "platform/NullAudioBackend.h"
#include "platform/NullGraphicsDevice.h"
#include "platform/VirtualClock.h"

void EngineFixture::SetUp() {}

void EngineFixture::TearDown() { stopEngine(); }

void EngineFixture::startEngine()
{
    NullEngine engine = startNullEngine(temp, std::move(audioBackend), !bStaticWritten);
    clock = engine.clock;
    device = engine.device;
    audio = engine.audio;
}

void EngineFixture::stopEngine()
{
    delete qel;
    qel = nullptr;
}

std::string EngineFixture::logText() const { return temp.read(temp.userDataFolder() + "KRT.log"); }

void EngineFixture::useWindowedScreen()
{
    QelGraphics& g = *qel->pQelGraphics;
    g.bFullScreen = false;
    g.screenWidth = 800;
    g.screenHeight = 600;
}
