/*
 * Implements a context's frame. tick runs the under layer, makes this the engine's current
 * context, advances the context's own clock, then runs the camera, the mouse and the contents. It
 * restores the previous current context before the over layer runs. render follows the same order,
 * clearing to the background colour and drawing the contents under the camera's view.
 */
#include "engine/Context.h"
#include "engine/Qel.h"
#include "engine/RegisteredClass.h"
#include "engine/QelInput.h"
#include "platform/GraphicsDevice.h"
#include "render/Camera.h"
#include "render/QelGraphics.h"
#include <algorithm>

const RuntimeClassRecord Context::classRecord = registeredClass<Context, QelBase>("Context");

const RuntimeClassRecord* Context::getClass() const { return &classRecord; }

Context::Context() : pCamera(new Camera) {}

Context::~Context()
{
    delete pCamera;
    pCamera = nullptr;
}

double Context::frameStep() const
{
    if (!qel)
        return 0.0;
    // A delta of 0.1 with a 0.05 limit and a time scale of 2 gives a step of 0.1.
    return std::min(qel->getDelta(), qel->maxFrameDuration) * timeScale;
}

void Context::tick(double, double)
{
    // The under layer runs with this context's times from the previous frame, because they are
    // only advanced below.
    if (pUnderLayer)
        pUnderLayer->tick(totalTime, frameTime);
    Context* previous = qel ? qel->currentContext : nullptr;
    if (qel)
        qel->currentContext = this;
    frameTime = frameStep();
    totalTime += frameTime;
    // A duration of zero means the context never finishes on time alone.
    if (duration != 0.0 && totalTime > duration)
        bDone = true;
    if (pCamera) {
        pCamera->tick(totalTime, frameTime);
        updateMouse();
    }
    tickContents(totalTime, frameTime);
    // The camera ticks before the contents and updates after them, so it can follow what moved
    // this frame.
    if (pCamera)
        pCamera->update(totalTime, frameTime);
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
    GraphicsDevice* device = qel ? qel->platform.graphicsDevice.get() : nullptr;
    if (pCamera && device) {
        // The view is saved around the camera and the contents, so the over layer draws with the
        // view that came before.
        Matrix savedView = device->getTransform(TransformType::VIEW);
        pCamera->render();
        renderContents();
        device->setTransform(TransformType::VIEW, savedView);
    } else {
        renderContents();
    }
    if (qel)
        qel->currentContext = previous;
    if (pOverLayer)
        pOverLayer->render();
}

void Context::updateMouse()
{
    prevMousePosition = mousePosition;
    if (qel && qel->pQelInput) {
        const Vector3& pointer = qel->pQelInput->pointerPosition;
        mousePosition = pCamera->screenToWorld(pointer.x, pointer.y, 0.0f);
    }
    // Without input the position stays put, so the delta is zero.
    mouseDelta = mousePosition - prevMousePosition;
}
