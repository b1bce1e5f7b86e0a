#include "engine/ContextBlender.h"
#include "engine/RegisteredClass.h"

const RuntimeClassRecord ContextBlender::classRecord = registeredClass<ContextBlender, Context>("ContextBlender");

const RuntimeClassRecord* ContextBlender::getClass() const { return &classRecord; }

ContextBlender::ContextBlender() = default;
