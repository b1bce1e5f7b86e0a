/*
 * Registers ContextOverlay's runtime class and runs its close handshake. Escape sets a close
 * request. On a network tick, a pending close or end is sent to the server as a remote call once
 * the page is older than CLOSE_GUARD; before that it is dropped. renderOverFrozenGame draws the
 * game, the page and the pointer in that order.
 */
#include "effects/ContextOverlay.h"
#include "app/Global.h"
#include "engine/ContextManager.h"
#include "engine/NetRole.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "engine/RegisteredClass.h"
#include "game/GameClassIds.h"
#include "game/GameController.h"
#include "game/MyRootObject.h"

const RuntimeClassRecord ContextOverlay::classRecord =
    registeredClassById<ContextOverlay, Context, gameclassid::CONTEXTOVERLAY>("ContextOverlay");

const RuntimeClassRecord* ContextOverlay::getClass() const { return &classRecord; }

ContextOverlay::ContextOverlay() = default;

void ContextOverlay::tickContents(double, double)
{
    // Children tick on the context's own totalTime and frameTime; the arguments are ignored.
    Context::tickContents(totalTime, frameTime);
    MyRootObject* root = MyRootObject::current();
    QelInput* input = qel ? qel->pQelInput.get() : nullptr;
    // Escape is ignored while chat input is open.
    if (root && !root->chatInput && input && input->wasKeyPressed(KEY_ESCAPE))
        bCloseRequested = true;
    NetRole* role = theRole();
    // Requests wait here until a network tick comes; then they are either sent or cleared.
    if (!role || !role->bNetTick || !(bDone || bCloseRequested))
        return;
    // For example, a request seen at 0.5 s is cleared, while one seen at 0.8 s goes to the server.
    if (timeInState > CLOSE_GUARD) {
        if (root)
            root->rpc_server_closeContextOverlay(objectUID);
        return;
    }
    // Both flags are cleared inside the guard, so an early request is forgotten rather than held
    // until the guard passes.
    bDone = false;
    bCloseRequested = false;
}

namespace {
// A page that the game itself holds (a message can place one in a layer) does
// not draw the game again from inside the game it is drawn in.
bool bDrawingFrozenGame = false;
}

void ContextOverlay::renderOverFrozenGame()
{
    // Prevents recursion when the game being drawn holds this page in a layer.
    if (bDrawingFrozenGame)
        return;
    bDrawingFrozenGame = true;
    MyRootObject* root = MyRootObject::current();
    if (root && root->gameController)
        root->gameController->renderAsLayer();
    Context::renderContents();
    if (global && global->contextManager)
        global->contextManager->pointerLayer->renderAsLayer();
    bDrawingFrozenGame = false;
}
