#pragma once
#include "engine/Context.h"

// The stack of open contexts; the last child is the top. The program ends when
// the stack is empty.
class ContextManager : public Context {
public:
    const RuntimeClassRecord* getClass() const override;
    void tickAsLayer(double time, double dt) override;
    void renderAsLayer() override;
    void addContext(Context* context);
    Context* getTop() const;

    static const RuntimeClassRecord classRecord;

    bool bQuit = false;
};
