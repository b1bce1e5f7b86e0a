#pragma once
#include "engine/QelBase.h"
#include "engine/UColor.h"
#include "engine/Vector3.h"

class Camera;

// A screen or layer: its own clock (scaled and limited frame steps, an optional
// duration), camera, background colour, optional layers ticked and drawn before
// and after it, and the mouse position in its own world units. The context
// manager keeps the open contexts as a stack; only the top one runs.
class Context : public QelBase {
public:
    Context();
    const RuntimeClassRecord* getClass() const override;
    ~Context() override;
    // Runs the context's own clock (the arguments are not used), the camera, the
    // mouse and the contents, between the under and the over layer.
    void tick(double time, double dt) override;
    // Clears to the background colour, sets the camera's view and draws the
    // contents, between the under and the over layer.
    void render() override;

    virtual void tickAsLayer(double time, double dt) { tick(time, dt); }
    virtual void renderAsLayer() { render(); }
    // Becomes the top of the stack.
    virtual void onEnter(bool bFirstTime) {}
    // Popped (bFinished) or covered by another context.
    virtual void onExit(bool bFinished) {}
    virtual void tickContents(double time, double dt) { QelBase::tick(time, dt); }
    virtual void renderContents() { QelBase::render(); }

    static const RuntimeClassRecord classRecord;

    bool bDone = false;
    bool bDeleteWhenDone = false;
    bool bEscapeCloses = true;
    bool bAnyKeyCloses = false;
    bool bConfirmClose = false;
    bool bShowMousePointer = true;
    bool bHideFps = false;
    double duration = 0.0;
    UColor backgroundColor = 0;
    Context* pUnderLayer = nullptr;
    Context* pOverLayer = nullptr;
    QelBase* pMousePointer = nullptr;
    double totalTime = 0.0;
    double frameTime = 0.0;
    double timeScale = 1.0;
    Vector3 mousePosition;
    Vector3 prevMousePosition;
    Vector3 mouseDelta;
    // Owned.
    Camera* pCamera = nullptr;
    bool bFirstEnter = true;

private:
    double frameStep() const;
    // The pointer in this context's world units at depth 0.
    void updateMouse();
};
