#include "support/EngineFixture.h"
#include <fstream>
#include "engine/Logger.h"
#include "engine/Qel.h"
#include "render/QelGraphics.h"
#include "platform/NullAudioBackend.h"
#include "platform/NullGraphicsDevice.h"
#include "platform/VirtualClock.h"

const char* STANDARD_STATIC_CONFIG =
    "[Language]\r\nbMultilanguage=No\r\nsingleLanguage=0\r\n[Edition]\r\nbHoliday=No\r\n"
    "[Graphics]\r\nditherDepth=0\r\n[Input]\r\nhardwareMouseScaling=1.0\r\n";

void EngineFixture::SetUp() {}

void EngineFixture::TearDown() { stopEngine(); }

void EngineFixture::startEngine()
{
    if (!bStaticWritten && !std::ifstream(temp.file("KRT.cfg.static")))
        temp.write("KRT.cfg.static", STANDARD_STATIC_CONFIG);
    QelPlatform p;
    auto c = std::make_unique<VirtualClock>();
    auto d = std::make_unique<NullGraphicsDevice>();
    auto a = std::make_unique<NullAudioBackend>();
    clock = c.get();
    device = d.get();
    audio = a.get();
    p.clock = std::move(c);
    p.graphicsDevice = std::move(d);
    p.audioBackend = std::move(a);
    if (audioBackend) {
        p.audioBackend = std::move(audioBackend);
        audio = nullptr;
    }
    p.bHeadless = true;
    new Qel(std::move(p));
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
