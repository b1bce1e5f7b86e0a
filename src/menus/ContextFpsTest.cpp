/*
 * Measures the frame rate. The constructor builds the page, the progress bar and a particle burst,
 * and it starts measuring with Next disabled. While measuring, each tick adds the engine's rate to
 * a sum. After TEST_SECONDS the mean is shown, and Next is enabled only if it reaches LOWEST_FPS.
 * Next ends this screen and opens the network configuration.
 */
#include "menus/ContextFpsTest.h"
#include "text/TextIds.h"
#include "app/Global.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "engine/Utilities.h"
#include "menus/ContextNetworkConfig.h"
#include "menus/MenuItemButton.h"
#include "menus/MessageViewer.h"
#include "menus/ProgressBar.h"
#include "menus/SettingsScreenLayout.h"
#include "render/ExplosionParticleBurst.h"
#include "render/QelGraphics.h"
#include "render/Texture.h"

namespace {
using Layout = SettingsScreenLayout;
constexpr float TWO_PI = 2.0f * 3.14159265358979f;
}

ContextFpsTest::ContextFpsTest()
{
    Layout::prepareScreen(*this);
    Layout::addTitle(*this, textid::FPSTESTTITLE);
    pMessages = Layout::addPageMessages(*this);
    Layout::addCloseButton(*this, Layout::TEXT_CANCEL);
    pNextButton = Layout::addNextButton(*this, Layout::TEXT_NEXT);
    pNextButton->bDisabled = true;
    auto* barTexture = static_cast<Texture*>(qel->pResourceManager->find("percentageBar", true));
    pProgressBar = new ProgressBar(barTexture, 0, 1, false);
    pProgressBar->setPosition(0.0f, static_cast<float>(-(qel->pQelGraphics->logicalHeight / 4)), 0.0f);
    // Range 0 to 1. measure then sets the bar to 1 - elapsed / TEST_SECONDS, so it drains from
    // nearly full to empty.
    pProgressBar->setValue(0.0f);
    addChild(pProgressBar);
    pMessages->addMessage(Layout::text(textid::FPSTESTINTRO1));
    pMessages->addMessage(Layout::text(textid::FPSTESTINTRO2));
    // Lifetimes of 1/3 to 1/2 s.
    addChild(new ExplosionParticleBurst(50, 0.0f, 0.0f, 0.0f, 50.0f, 500.0f, 0.0f, TWO_PI, 2.0, 3.0, 4.0f, 10.0f,
                                        0xFFFFFFFF));
    state = STATE_MEASURING;
    timeInState = 0.0;
}

ContextFpsTest::~ContextFpsTest() = default;

void ContextFpsTest::tickContents(double time, double dt)
{
    ContextPlain::tickContents(time, dt);
    if (state == STATE_MEASURING)
        measure();
    if (pNextButton->takeClicked()) {
        bDone = true;
        Layout::openScreen(new ContextNetworkConfig);
    }
}

// The engine's rate is 1 / the last frame's duration (at least 0.00001 s).
void ContextFpsTest::measure()
{
    fpsSum += static_cast<float>(qel->frameRate);
    ++frameCount;
    pProgressBar->setValue(static_cast<float>(1.0 - timeInState / TEST_SECONDS));
    // showResult leaves STATE_MEASURING, so the result is shown once, on the first tick past the
    // test time.
    if (timeInState > TEST_SECONDS)
        showResult();
}

// The mean of the per-frame rates, not frames divided by time.
void ContextFpsTest::showResult()
{
    // Rates of 30 and 10 average 20, which passes, though those two frames take about 0.13 s, or
    // 15 frames per second. frameCount is at least 1 here.
    double average = frameCount > 0 ? fpsSum / frameCount : 0.0;
    pMessages->addMessage(formatString(Layout::text(textid::FPSTESTRESULT).c_str(), average));
    if (average >= LOWEST_FPS) {
        pMessages->addMessage(Layout::text(textid::SUCCESS));
        pNextButton->bDisabled = false;
    } else {
        pMessages->addMessage(Layout::text(textid::FPSTESTFAIL1));
        pMessages->addMessage(formatString(Layout::text(textid::FPSTESTFAIL2).c_str(), LOWEST_FPS));
        pMessages->addMessage(Layout::text(textid::FAILED));
    }
    state = STATE_RESULT;
    pProgressBar->bHidden = true;
}
