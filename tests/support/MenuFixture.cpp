/*
 * Builds the global object the menu widgets need and runs frames by hand. SetUp must come first
 * because it sets the stack, services and input that every helper uses. Between frames the
 * fixture's `screen` is the current context, so a widget ticked alone sees it. frame clears it
 * while the stack ticks. TearDown stops the global object before it frees the services the stack
 * was given.
 */
#include "support/MenuFixture.h"
#include "app/GlobalStackServices.h"
#include "app/Loader.h"
#include "engine/ContextManager.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "render/Sound.h"
#include "support/TestFont.h"
#include "text/Language.h"

namespace {
// The marker sits far below any time the engine clock reaches, so played can tell a play that
// really happened from none.
constexpr double NOT_PLAYED = -1e9;

// The real stack services but for the pointer and the ring effect, which need
// pictures of their own.
class PlainPointerServices : public GlobalStackServices {
public:
    // Bare objects stand in for the pointer and the ring effect, so no pictures are needed; the
    // ring's target level is ignored.
    QelBase* createMousePointer() override { return new QelBase; }
    QelBase* createRingEffect() override { return new QelBase; }
    void setRingTargetLevel(QelBase*, float) override {}
};

Sound* addSilentSound(const char* name)
{
    auto* sound = new Sound(name, {}, false, 3);
    Loader::addResource(sound, name);
    sound->lastPlayTime = NOT_PLAYED;
    return sound;
}
}

void MenuFixture::SetUp()
{
    startGlobal();
    makeResourceRoot();
    editbox = addFrameTexture("gui-game-editbox");
    button = addFrameTexture("gui-game-button");
    font = makeTestFont(temp, *global->resourceRoot);
    // One test font serves all four sizes.
    global->fontTiny = global->fontSmall = global->fontMedium = global->fontLarge = font;
    clickSound = addSilentSound("mouseClick");
    popSound = addSilentSound("pop");
    qel->pLanguage->setCurrentLanguage(0);
    services = std::make_unique<PlainPointerServices>();
    // The same ContextManager is both the global object's manager and the fixture's `stack`.
    stack = global->contextManager = new ContextManager;
    stack->setServices(services.get());
    input = qel->pQelInput.get();
    qel->currentContext = &screen;
}

void MenuFixture::TearDown()
{
    qel->currentContext = nullptr;
    stopGlobal();
    // The stack holds only a raw pointer to the services, so they are freed after stopGlobal.
    services.reset();
    EngineFixture::TearDown();
}

void MenuFixture::frame(double dt)
{
    qel->currentContext = nullptr;
    input->poll();
    // The clock steps by exactly dt: at lastTime 1.00 with dt 0.02, previousTime becomes 1.00 and
    // lastTime 1.02.
    qel->timer.previousTime = qel->timer.lastTime;
    qel->timer.lastTime += dt;
    stack->tickAsLayer(0.0, 0.0);
    qel->currentContext = &screen;
}

void MenuFixture::pointAt(float x, float y)
{
    // World point (0, 0) is the middle of the logical screen, so half the logical width and height
    // are added.
    input->pointerPosition = {x + ContextManager::LOGICAL_WIDTH / 2, y + ContextManager::LOGICAL_HEIGHT / 2, 0.0f};
}

void MenuFixture::clickAt(float x, float y)
{
    pointAt(x, y);
    // The button is down for exactly one frame; the release is seen in the next frame.
    input->setMouseButtonState(0, true);
    frame();
    input->setMouseButtonState(0, false);
}

void MenuFixture::tapKey(int slot)
{
    input->setKeyState(slot, true);
    frame();
    input->setKeyState(slot, false);
}

void MenuFixture::tickWidget(QelBase& widget, float mouseX, float mouseY, double dt)
{
    screen.mousePosition = {mouseX, mouseY, 0.0f};
    widget.tick(qel->getTime(), dt);
}

bool MenuFixture::played(Sound* sound)
{
    // Reading the flag clears it, so each play is reported once.
    bool bPlayed = sound->lastPlayTime != NOT_PLAYED;
    sound->lastPlayTime = NOT_PLAYED;
    return bPlayed;
}
