#include "engine/ContextManager.h"
#include "engine/Qel.h"

const RuntimeClassRecord ContextManager::classRecord = {"ContextManager", &Context::classRecord, nullptr};

const RuntimeClassRecord* ContextManager::getClass() const { return &classRecord; }

void ContextManager::addContext(Context* context) { addChild(context); }

Context* ContextManager::getTop() const
{
    for (BasicLink* c = lastChild; c; c = c->prevSibling)
        if (!c->bRemoved && !c->bHidden)
            return static_cast<Context*>(c);
    return nullptr;
}

void ContextManager::tickAsLayer(double, double)
{
    // Pop finished contexts first; delete those that asked for it.
    while (Context* top = getTop()) {
        if (!top->bDone)
            break;
        removeChild(top);
        if (top->bDeleteWhenDone)
            delete top;
    }
    Context* top = getTop();
    if (!top) {
        bQuit = true;
        return;
    }
    double now = qel->getTime();
    double dt = qel->getDelta();
    top->frameTime = dt * top->timeScale;
    top->totalTime += top->frameTime;
    if (top->duration != 0.0 && top->totalTime > top->duration)
        top->bDone = true;
    top->tickAsLayer(now, top->frameTime);
}

void ContextManager::renderAsLayer()
{
    if (Context* top = getTop())
        top->renderAsLayer();
}
