/*
 * Loads the generated archive's whole catalogue on the engine, for drawing story pages; the test
 * is skipped when the archive is missing. SetUp links the archive into the temp folder as KRT.dat
 * and starts the engine. It then runs the pre-loader's ticks until the load step reaches
 * CATALOGUE_STEPS. runPage moves the engine's timer by hand and ticks one page. The brightness
 * helpers average colour channels over pixels.
 */
#include "support/CutsceneGlFixture.h"
#include "app/Loader.h"
#include "engine/Context.h"
#include "engine/ContextManager.h"
#include "engine/Qel.h"
#include "support/GeneratedArchive.h"
#include "support/StartupFixture.h"
#include <algorithm>
#include <filesystem>

namespace {
// The three colour bytes are averaged and alpha is ignored: 0xFF808080 gives 128.
double brightness(uint32_t argb) { return (((argb >> 16) & 255) + ((argb >> 8) & 255) + (argb & 255)) / 3.0; }
}

void CutsceneGlFixture::SetUp()
{
    if (!std::filesystem::exists(GeneratedArchive::path()))
        GTEST_SKIP() << "no generated data archive at " << GeneratedArchive::path();
    std::filesystem::create_symlink(GeneratedArchive::path(), temp.file("KRT.dat"));
    startEngine();
    // The load step is static, so it is reset before this load begins.
    Loader::loadStep = 0;
    global = new TestGlobal;
    global->initPreLoader();
    // There is no frame limit: SetUp waits as long as the load takes.
    while (Loader::loadStep < CATALOGUE_STEPS)
        global->contextManager->tick(0.0, 0.0);
}

void CutsceneGlFixture::TearDown()
{
    // The global was made after the engine started, so it is deleted before the base tears the
    // engine down.
    delete global;
    global = nullptr;
    GlEngineFixture::TearDown();
}

void CutsceneGlFixture::runPage(Context& page, double t, double dt)
{
    while (page.totalTime + 1e-9 < t) {
        // previousTime takes the old lastTime first, so each tick sees a step of exactly dt.
        qel->timer.previousTime = qel->timer.lastTime;
        qel->timer.lastTime += dt;
        page.tickAsLayer(0.0, 0.0);
    }
}

double CutsceneGlFixture::brightnessAround(const std::vector<uint32_t>& pixels, int x, int y, int half) const
{
    double sum = 0.0;
    int count = 0;
    // The box is clipped to the screen: half 2 at (0, 0) averages 9 pixels, not 25.
    for (int py = std::max(0, y - half); py <= std::min(height - 1, y + half); ++py)
        for (int px = std::max(0, x - half); px <= std::min(width - 1, x + half); ++px, ++count)
            sum += brightness(pixelAt(pixels, px, py));
    return count ? sum / count : 0.0;
}

double CutsceneGlFixture::meanBrightness(const std::vector<uint32_t>& pixels) const
{
    double sum = 0.0;
    for (uint32_t p : pixels)
        sum += brightness(p);
    return pixels.empty() ? 0.0 : sum / static_cast<double>(pixels.size());
}
