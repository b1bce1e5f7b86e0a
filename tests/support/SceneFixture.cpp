/*
 * Starts the global object on the generated archive, linked in as KRT.dat, with loopback audio,
 * and runs the preloader until the catalogue steps finish. Scenes are then ticked directly on the
 * engine clock.
 */
#include "support/SceneFixture.h"
#include "app/Loader.h"
#include "engine/Context.h"
#include "engine/ContextManager.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "platform/OpenALAudioBackend.h"
#include "support/GeneratedArchive.h"
#include <filesystem>

void SceneFixture::SetUp()
{
    if (!std::filesystem::exists(GeneratedArchive::path()))
        GTEST_SKIP() << "no generated data archive at " << GeneratedArchive::path();
    std::filesystem::create_symlink(GeneratedArchive::path(), temp.file("KRT.dat"));
    bLooseFiles = false;
    audioBackend = std::make_unique<OpenALAudioBackend>(OpenALAudioBackend::Output::LOOPBACK);
    startGlobal();
    global->initPreLoader();
    // Each tick passes zero time and zero delta; only the loader's step count ends the loop.
    while (Loader::loadStep < CATALOGUE_STEPS)
        global->contextManager->tick(0.0, 0.0);
}

void SceneFixture::stepClock(double dt)
{
    qel->timer.previousTime = qel->timer.lastTime;
    qel->timer.lastTime += dt;
}

void SceneFixture::tickScene(Context& scene, double dt)
{
    stepClock(dt);
    scene.tickAsLayer(0.0, 0.0);
}

void SceneFixture::runSceneTo(Context& scene, double t, double dt)
{
    // The 1e-9 slack keeps float drift from adding one more frame: ten steps of 0.1 sum to just
    // under 1.0, and with the slack the loop ends there.
    while (scene.totalTime + 1e-9 < t)
        tickScene(scene, dt);
}

QelBase* SceneFixture::find(const std::string& name) { return qel->pResourceManager->find(name, false); }
