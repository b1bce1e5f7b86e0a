#include "engine/Context.h"

const RuntimeClassRecord Context::classRecord = {"Context", &QelBase::classRecord, nullptr};

const RuntimeClassRecord* Context::getClass() const { return &classRecord; }
