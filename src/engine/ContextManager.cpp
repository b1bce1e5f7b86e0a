/*
 * Implements the stack of screens, whose last child is the top. Each tick pops finished contexts,
 * calls onExit on a covered context and onEnter on a newly shown one, then ticks the pointer
 * layer, the effect layer and the top. It handles the closing keys and a confirm box's answer.
 * Rendering draws the top, the mouse pointer, effects and frame-rate figures. The mouse pointer,
 * ring effect, message box and drawing come from ContextStackServices, whose absence turns those
 * features off.
 */
#include "engine/ContextManager.h"
#include "engine/ContextStackServices.h"
#include "engine/MouseDispatcher.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "engine/RegisteredClass.h"
#include "engine/TimeKeeper.h"
#include "engine/Utilities.h"
#include "text/TextIds.h"

const RuntimeClassRecord ContextManager::classRecord =
    registeredClassWithoutFactory<ContextManager, Context>("ContextManager");

const RuntimeClassRecord* ContextManager::getClass() const { return &classRecord; }

ContextManager::ContextManager() : pointerLayer(new Context), effectLayer(new Context) {}

ContextManager::~ContextManager()
{
    delete pointerLayer;
    delete effectLayer;
}

void ContextManager::setServices(ContextStackServices* services)
{
    pServices = services;
    if (!services)
        return;
    // Both objects are created on the first call with services only; later calls keep them.
    if (!pDefaultMousePointer)
        pDefaultMousePointer = static_cast<QelBase*>(pointerLayer->addChild(services->createMousePointer()));
    if (!pRingEffect)
        pRingEffect = static_cast<QelBase*>(effectLayer->addChild(services->createRingEffect()));
}

void ContextManager::addContext(Context* context)
{
    // bDone is cleared so that a context used before is not popped at once. adoptChild appends it
    // as the new top or refuses it.
    context->bDone = false;
    adoptChild(context);
}

Context* ContextManager::getTop() const
{
    return static_cast<Context*>(lastChild);
}

QelBase* ContextManager::findHit(int* count)
{
    Context* top = getTop();
    return top ? top->findHit(count) : nullptr;
}

void ContextManager::popFinished()
{
    while (Context* top = getTop()) {
        if (!top->bDone)
            break;
        removeChild(top);
        top->onExit(true);
        if (qel && qel->pMouseDispatcher)
            qel->pMouseDispatcher->setHovered(nullptr);
        // Clearing currentTop keeps the next enterTop from calling onExit on the context just
        // popped.
        currentTop.set(nullptr);
        if (top->bDeleteWhenDone)
            delete top;
    }
}

void ContextManager::enterTop(Context* top)
{
    if (Context* previous = getCurrentTop())
        previous->onExit(false);
    if (qel && qel->pMouseDispatcher)
        qel->pMouseDispatcher->setHovered(nullptr);
    top->onEnter(top->bFirstEnter);
    top->bFirstEnter = false;
    if (pServices && pRingEffect)
        pServices->setRingTargetLevel(pRingEffect, 0.0f);
    currentTop.set(top);
}

void ContextManager::tickContents(double, double)
{
    popFinished();
    Context* top = getTop();
    tickTop = top;
    if (!top) {
        // An empty stack asks the engine to quit.
        bQuit = true;
        return;
    }
    if (top != getCurrentTop())
        enterTop(top);
    QelInput* input = qel ? qel->pQelInput.get() : nullptr;
    if (input)
        input->bReleaseMouseAtEdge = top->bShowMousePointer;
    if (top->pMousePointer)
        top->pMousePointer->tick(totalTime, frameTime);
    pointerLayer->tickAsLayer(totalTime, frameTime);
    effectLayer->tickAsLayer(totalTime, frameTime);
    top->tickAsLayer(totalTime, frameTime);
    if (input)
        handleClosingKeys(top);
    if (quitAnswer == 0) {
        // The answer was handed to the message box. Zero marks the context below the top done; the
        // box is closed separately. Resetting to -1 makes it act once.
        if (Context* below = static_cast<Context*>(top->prevSibling))
            below->bDone = true;
        quitAnswer = -1;
    }
}

void ContextManager::handleClosingKeys(Context* top)
{
    QelInput* input = qel->pQelInput.get();
    if (top->bEscapeCloses && input->wasKeyPressed(KEY_ESCAPE)) {
        Context* box = nullptr;
        if (top->bConfirmClose && pServices)
            box = pServices->createMessageBox(textid::CONFIRM, textid::YES, textid::NO, &quitAnswer);
        // Without services or without the confirm flag, escape closes the top directly.
        if (box)
            addContext(box);
        else
            top->bDone = true;
    }
    if (!top->bAnyKeyCloses)
        return;
    // The fire key of either of two players, or any mouse button, closes such a context.
    for (int player = 0; player < 2; ++player) {
        int key = pServices ? pServices->getFireKey(player) : DEFAULT_FIRE_KEYS[player];
        if (input->wasKeyPressed(key))
            top->bDone = true;
    }
    if (input->isMouseButtonPressed())
        top->bDone = true;
}

void ContextManager::renderContents()
{
    Context* top = getTop();
    if (!top)
        return;
    top->renderAsLayer();
    if (top->bShowMousePointer) {
        if (top->pMousePointer)
            top->pMousePointer->render();
        else
            pointerLayer->renderAsLayer();
    }
    effectLayer->renderAsLayer();
    drawFrameRate(top);
    if (qel && (qel->debugLevel & 4))
        drawFrameRateGraph();
}

void ContextManager::drawFrameRate(const Context* top)
{
    if (top->bHideFps || !pServices || !pServices->isFrameRateShown() || !qel)
        return;
    double now = qel->pTimeKeeper ? qel->pTimeKeeper->getPhysicalTime() : 0.0;
    if (now > nextFpsUpdate) {
        // The shown number changes at most every eighth of a second of physical time, so it stays
        // readable.
        nextFpsUpdate = now + 0.125;
        fpsValue = static_cast<float>(qel->frameRate);
    }
    Vector3 position{static_cast<float>(LOGICAL_WIDTH / 2 - 2), static_cast<float>(LOGICAL_HEIGHT / 2 - 2), 0.0f};
    pServices->printFrameRate(formatString("%.1lf", static_cast<double>(fpsValue)), position, 0xFFFFFFFFu);
}

namespace {
UColor frameRateColor(int sample)
{
    // Samples up to 30 get one colour, 31 to 60 a second, higher ones a third.
    if (sample <= 30)
        return 0xFF800000u;
    return sample <= 60 ? 0xFFC0C000u : 0xFF008000u;
}
}

void ContextManager::drawFrameRateGraph()
{
    if (!pServices)
        return;
    constexpr int SAMPLES = 512;
    auto pointOf = [](int i, int sample) {
        // Each sample is one unit further along x and a quarter of its value up from the bottom
        // edge.
        return Vector3{static_cast<float>(LOGICAL_WIDTH / 2 - i), static_cast<float>(sample / 4 - LOGICAL_HEIGHT / 2),
                       0.0f};
    };
    // The samples form a ring of 512. With frameCount 1000 the newest is 488; with newest 0 the
    // first segment joins sample 0 to sample 511.
    int newest = qel->frameCount % SAMPLES;
    for (int i = 0; i + 1 < SAMPLES; ++i) {
        int a = qel->frameRateHistory[(newest - i + SAMPLES) % SAMPLES];
        int b = qel->frameRateHistory[(newest - i - 1 + SAMPLES) % SAMPLES];
        pServices->drawLine(pointOf(i, a), frameRateColor(a), pointOf(i + 1, b), frameRateColor(b));
    }
    // A line across the graph marks the frame-rate setting on the same scale.
    float y = static_cast<float>(pServices->getFrameRateSetting() / 4 - LOGICAL_HEIGHT / 2);
    pServices->drawLine({static_cast<float>(LOGICAL_WIDTH / 2 - SAMPLES), y, 0.0f}, 0xFFFF0000u,
                        {static_cast<float>(LOGICAL_WIDTH / 2), y, 0.0f}, 0xFFFF0000u);
}
