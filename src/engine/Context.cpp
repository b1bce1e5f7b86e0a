#include "engine/Context.h"
#include "engine/Qel.h"
#include "engine/RegisteredClass.h"
#include "render/QelGraphics.h"
#include <algorithm>

const RuntimeClassRecord Context::classRecord = registeredClass<Context, QelBase>("Context");

const RuntimeClassRecord* Context::getClass() const { return &classRecord; }

Context::Context() = default;

Context::~Context() = default;

double Context::frameStep() const
{
    if (!qel)
        return 0.0;
    return std::min(qel->getDelta(), qel->maxFrameDuration) * timeScale;
}

void Context::tick(double, double)
{
    if (pUnderLayer)
        pUnderLayer->tick(totalTime, frameTime);
    Context* previous = qel ? qel->currentContext : nullptr;
    if (qel)
        qel->currentContext = this;
    frameTime = frameStep();
    totalTime += frameTime;
    if (duration != 0.0 && totalTime > duration)
        bDone = true;
    tickContents(totalTime, frameTime);
    if (qel)
        qel->currentContext = previous;
    if (pOverLayer)
        pOverLayer->tick(totalTime, frameTime);
}

void Context::render()
{
    if (pUnderLayer)
        pUnderLayer->render();
    Context* previous = qel ? qel->currentContext : nullptr;
    if (qel)
        qel->currentContext = this;
    if (backgroundColor != 0 && qel && qel->pQelGraphics)
        qel->pQelGraphics->clear(backgroundColor);
    renderContents();
    if (qel)
        qel->currentContext = previous;
    if (pOverLayer)
        pOverLayer->render();
}
