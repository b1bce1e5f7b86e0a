/*
 * Drives the real game on the generated archive from a fresh engine. SetUp links the archive into
 * the temp folder and builds the global object with one profile. startFirstMission then runs
 * frames through loading, the menus and the story pages until the server's session plays. The wave
 * and boss helpers work inside the server role on the root that startFirstMission found, so they
 * need it to have run first. picture renders the context stack and reads it back; the pixel
 * counters scan a half-open rectangle of such a picture.
 */
#include "support/MissionGlFixture.h"
#include "app/Catalogue.h"
#include "app/Global.h"
#include "app/Loader.h"
#include "effects/ContextMissionMenu.h"
#include "engine/ContextManager.h"
#include "engine/KeyCode.h"
#include "engine/QelInput.h"
#include "game/GameController.h"
#include "game/GameGlobal.h"
#include "game/GameObject.h"
#include "game/GameMainMenu.h"
#include "game/MyRootObject.h"
#include "menus/MenuItemButton.h"
#include "net/ContextNetManager.h"
#include "render/QelGraphics.h"
#include "waves/Wave.h"
#include "support/GeneratedArchive.h"
#include "support/NullEngine.h"
#include <algorithm>
#include <cmath>
#include <filesystem>

void MissionGlFixture::SetUp()
{
    // A missing archive skips the test rather than failing it.
    if (!std::filesystem::exists(GeneratedArchive::path()))
        GTEST_SKIP() << "no generated data archive";
    // The archive is linked rather than copied, under the name KRT.dat in the temp folder.
    std::filesystem::create_symlink(GeneratedArchive::path(), temp.file("KRT.dat"));
    startFreshEngine(STANDARD_STATIC_CONFIG);
    // loadStep is static and keeps an earlier test's value, so it is reset before the wait for
    // loading in startFirstMission.
    Loader::loadStep = 0;
    global = new GameGlobal;
    global->profileManager.createProfile("Pilot");
    global->initPreLoader();
}

void MissionGlFixture::TearDown()
{
    // The global object goes before the GL engine is torn down.
    delete global;
    global = nullptr;
    GlEngineFixture::TearDown();
}

Context* MissionGlFixture::top() const { return global->contextManager->getTop(); }

void MissionGlFixture::frame() { qel->frame(global->contextManager); }

bool MissionGlFixture::runUntil(const std::function<bool()>& condition, int frames)
{
    // The condition is checked before each frame, with at most `frames` frames run; the result is
    // the condition after the last frame.
    for (int i = 0; i < frames && !condition(); ++i)
        frame();
    return condition();
}

std::vector<uint32_t> MissionGlFixture::picture()
{
    QelGraphics& g = *qel->pQelGraphics;
    g.beginScene();
    global->contextManager->renderAsLayer();
    g.endScene();
    return readBack();
}

int MissionGlFixture::pixelsOfHue(const std::vector<uint32_t>& pixels, float hue, int left, int right, int top,
                                  int bottom, float tolerance) const
{
    int n = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            uint32_t c = pixelAt(pixels, x, y);
            // Red is taken from bits 16 to 23, green from 8 to 15 and blue from 0 to 7.
            float r = ((c >> 16) & 255) / 255.0f, g = ((c >> 8) & 255) / 255.0f, b = (c & 255) / 255.0f;
            float high = std::max({r, g, b}), low = std::min({r, g, b});
            // Dark pixels, whose brightest channel is under 0.45, and greyish ones, whose spread
            // is under 30% of the brightest channel, are never counted.
            if (high < 0.45f || high - low < 0.3f * high)
                continue;
            // The red branch can go negative: r 1, g 0, b 0.5 gives -30.
            float h = high == r ? 60.0f * (g - b) / (high - low)
                                : high == g ? 120.0f + 60.0f * (b - r) / (high - low)
                                            : 240.0f + 60.0f * (r - g) / (high - low);
            // The difference is wrapped into [-180, 180). Hue -30 against 350 gives fmod(160, 360)
            // = 160, and |160 - 180| = 20, within the default 25, so the pixel counts.
            n += std::fabs(std::fmod(h - hue + 540.0f, 360.0f) - 180.0f) <= tolerance;
        }
    return n;
}

int MissionGlFixture::pixelsWhere(const std::vector<uint32_t>& pixels, const std::function<bool(int, int, int)>& test,
                                  int left, int right, int top, int bottom) const
{
    int n = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            uint32_t c = pixelAt(pixels, x, y);
            // Each channel reaches the test as an int from 0 to 255.
            n += test((c >> 16) & 255, (c >> 8) & 255, c & 255);
        }
    return n;
}

int MissionGlFixture::changedPixels(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int left,
                                    int right, int top, int bottom, int tolerance) const
{
    int n = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            n += !colorNear(pixelAt(a, x, y), pixelAt(b, x, y), tolerance);
    return n;
}

void MissionGlFixture::startFirstMission()
{
    // Loading runs over frames; up to 1000 frames are allowed to reach CATALOGUE_STEPS.
    ASSERT_TRUE(runUntil([] { return Loader::loadStep == CATALOGUE_STEPS; }, 1000));
    ASSERT_TRUE(runUntil(
        [&] {
            // Each screen above the main menu, other than the mission menu, is marked done so the
            // stack drops it.
            if (dynamic_cast<GameMainMenu*>(top()))
                return true;
            if (Context* screen = top(); screen && !dynamic_cast<ContextMissionMenu*>(screen))
                screen->bDone = true;
            return false;
        },
        40));
    // Setting bClicked acts as a press without the pointer.
    static_cast<GameMainMenu*>(top())->pStartButton->bClicked = true;
    ASSERT_TRUE(runUntil([&] { return dynamic_cast<ContextMissionMenu*>(top()) != nullptr; }, 10));
    static_cast<ContextMissionMenu*>(top())->pNextButton->bClicked = true;
    ASSERT_TRUE(runUntil(
        [&] {
            ContextNetManager* manager = ContextNetManager::running();
            return manager && manager->state == ContextNetManager::STATE_PLAY;
        },
        200));
    // The session must be a RoleSession<ServerRole>; anything else fails the assertion.
    server = dynamic_cast<RoleSession<ServerRole>*>(ContextNetManager::running()->server.get());
    ASSERT_NE(server, nullptr);
    root = dynamic_cast<MyRootObject*>(server->get().root);
    ASSERT_NE(root, nullptr);
    int tapFrame = 0;
    ASSERT_TRUE(runUntil(
        [&] {
            // While the overlay shows, Escape is down on the first frame and then two of every
            // eight frames (counts 8 and 9, 16 and 17), so each press is released before the next.
            // Once the overlay is gone the key is up.
            qel->pQelInput->setKeyState(DIK_ESCAPE, root->contextOverlay && ++tapFrame % 8 < 2);
            return root->contextOverlay == nullptr;
        },
        600));
}

void MissionGlFixture::goToWave(int index)
{
    GameController* gc = root->gameController;
    onServer([&] {
        // The wave in play is finished before the index changes.
        if (gc->currentWave)
            gc->currentWave->rpc_local_finish();
        gc->rpc_local_setWave(index);
        gc->gotoState(GameController::STATE_WAVE_START, 0.0);
    });
}

void MissionGlFixture::startWave(int index)
{
    GameController* gc = root->gameController;
    goToWave(index);
    // Waits up to 640 frames, ten seconds at 64 frames a second, for the wave state with that
    // index.
    ASSERT_TRUE(runUntil([&] { return gc->state == GameController::STATE_WAVE && gc->wave == index; }, 64 * 10));
}

void MissionGlFixture::holdWaves()
{
    onServer([&] { root->gameController->gotoState(GameController::STATE_CHAPTER, 1.0e9); });
}

void MissionGlFixture::play(double seconds)
{
    // The frame count is truncated: 1.5 s gives 96 frames, and under 1/64 s gives none.
    for (int i = 0; i < static_cast<int>(seconds * 64.0); ++i)
        frame();
}

void MissionGlFixture::enterEnemyLayer(GameObject* enemy)
{
    // The enemy is announced and loaded before it joins the layer.
    enemy->rpc_netPostReplicate();
    enemy->rpc_local_onLoaded();
    root->gameController->enemyLayer->rpc_local_addChild(enemy);
}
