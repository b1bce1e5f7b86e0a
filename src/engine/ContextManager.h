#pragma once
#include "engine/Context.h"
#include "engine/ObjectPointer.h"

class ContextStackServices;

// The stack of open contexts, itself the root context that the frame loop ticks
// and draws. The last child is the top: only it ticks and draws. Finished
// contexts are popped at the start of a tick (and deleted when they ask for it);
// Escape and, on "any key" screens, the fire keys and mouse buttons close the
// top; the mouse pointer and the frame rate are drawn over everything; an empty
// stack sets bQuit.
class ContextManager : public Context {
public:
    enum { KEY_ESCAPE = 1 };
    static constexpr int DEFAULT_FIRE_KEYS[2] = {57, 42};
    static constexpr int LOGICAL_WIDTH = 800;
    static constexpr int LOGICAL_HEIGHT = 600;

    ContextManager();
    const RuntimeClassRecord* getClass() const override;
    ~ContextManager() override;
    // Only the top context is searched.
    QelBase* findHit(int* count) override;
    void tickContents(double time, double dt) override;
    void renderContents() override;
    Context* getCurrentTop() const { return static_cast<Context*>(currentTop.get()); }

    // Pushes the context (cleared bDone); it becomes the top at the next tick. A
    // context already on the stack moves to the top.
    void addContext(Context* context);
    Context* getTop() const;
    // Gives the stack its pointer, ring effect, message box, fire keys and
    // frame-rate display; without them it closes confirmed contexts at once, uses
    // the default fire keys and draws nothing of its own.
    void setServices(ContextStackServices* services);

    static const RuntimeClassRecord classRecord;

    bool bQuit = false;
    Context* pointerLayer = nullptr;
    QelBase* pDefaultMousePointer = nullptr;
    Context* effectLayer = nullptr;
    QelBase* pRingEffect = nullptr;
    // The context that received onEnter last; it empties should that context be
    // deleted while on the stack.
    ObjectPointer currentTop{this};
    Context* tickTop = nullptr;
    float fpsValue = 0.0f;
    double nextFpsUpdate = 0.0;
    int quitAnswer = -1;
    ContextStackServices* pServices = nullptr;

private:
    void popFinished();
    void enterTop(Context* top);
    void handleClosingKeys(Context* top);
    void drawFrameRate(const Context* top);
    void drawFrameRateGraph();
};
