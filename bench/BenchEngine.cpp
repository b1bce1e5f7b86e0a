/*
 * Sets up an engine for benchmarks on null graphics and audio devices with a virtual clock,
 * working inside a temporary folder whose static configuration it writes, and builds the runtime
 * class array. The destructor deletes the global qel, and advance steps the engine timer by hand
 * instead of by a real clock.
 */
#include "BenchEngine.h"
#include "engine/Qel.h"
#include "engine/RuntimeClassManager.h"
#include "platform/NullAudioBackend.h"
#include "platform/NullGraphicsDevice.h"
#include "platform/VirtualClock.h"
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

BenchEngine::BenchEngine(const std::string& folderName)
{
    auto folder = std::filesystem::temp_directory_path() / folderName;
    std::filesystem::create_directories(folder);
    setenv("XDG_DATA_HOME", folder.c_str(), 1);
    std::filesystem::current_path(folder);
    std::ofstream(folder / "KRT.cfg.static") << "[Language]\nbMultilanguage=No\nsingleLanguage=0\n[Edition]\n"
                                                "bHoliday=No\n[Graphics]\nditherDepth=0\n[Input]\n"
                                                "hardwareMouseScaling=1\n";
    QelPlatform p;
    p.clock = std::make_unique<VirtualClock>();
    p.graphicsDevice = std::make_unique<NullGraphicsDevice>();
    p.audioBackend = std::make_unique<NullAudioBackend>();
    new Qel(std::move(p));
    RuntimeClassManager::getInstance().buildClassArray();
}

BenchEngine::~BenchEngine()
{
    delete qel;
    qel = nullptr;
}

void BenchEngine::advance(double dt)
{
    // previousTime takes the old lastTime first, so a step of dt = 1/64 from 2.0 leaves
    // previousTime at 2.0 and lastTime at 2.015625.
    qel->timer.previousTime = qel->timer.lastTime;
    qel->timer.lastTime += dt;
}
