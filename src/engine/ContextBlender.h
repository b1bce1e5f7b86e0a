#pragma once
#include "engine/Context.h"

// A context whose camera can glide between positions (a moving camera in place
// of the plain one).
class ContextBlender : public Context {
public:
    ContextBlender();
    const RuntimeClassRecord* getClass() const override;

    static const RuntimeClassRecord classRecord;
};
