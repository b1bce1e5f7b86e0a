#include "engine/ContextBlender.h"
#include "engine/RegisteredClass.h"
#include "render/MovingCamera.h"

const RuntimeClassRecord ContextBlender::classRecord = registeredClass<ContextBlender, Context>("ContextBlender");

const RuntimeClassRecord* ContextBlender::getClass() const { return &classRecord; }

// The plain camera gives way to one that glides between positions.
ContextBlender::ContextBlender()
{
    delete pCamera;
    pCamera = new MovingCamera;
}
