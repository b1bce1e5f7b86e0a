/*
 * Plays a story beat as a chain of pages on each client. The server copy replicates only the stack
 * type, sent after the base overlay fields. When a client copy arrives, netPostReplicate builds
 * that type's pages and raises the ring effect to full. Each tick then enters the front page once,
 * passes it the overlay's time, drops it when it is done or skipped, and finishes the overlay once
 * no pages are left. Leaving the overlay makes the remaining front page exit and fades the music
 * out. The stack type can also be set through the local RPC.
 */
#include "effects/OverlayStack.h"
#include "app/Global.h"
#include "effects/StoryPages.h"
#include "engine/ContextManager.h"
#include "engine/ContextStackServices.h"
#include "engine/ErrorManager.h"
#include "engine/NetRole.h"
#include "engine/Packet.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "game/GameClassIds.h"
#include "game/MyRootObject.h"
#include "menus/RadialRingEffect.h"
#include "render/QelAudio.h"

const RuntimeClassRecord OverlayStack::classRecord =
    registeredClassById<OverlayStack, ContextOverlay, gameclassid::OVERLAYSTACK>("OverlayStack");

const RuntimeClassRecord* OverlayStack::getClass() const { return &classRecord; }

// The remote call is bound to local_setType, so rpc_local_setType runs the type change through the
// RPC path instead of writing stackType directly.
struct RpcOverlayStackSetType : RemoteCall<gameclassid::OVERLAYSTACK_SETTYPE, &OverlayStack::local_setType, RPC::RPC_LOCAL> {};
void OverlayStack::rpc_local_setType(int type) { RpcOverlayStackSetType::send(this, type); }

namespace {
constexpr int MOUSE_BUTTONS = 4;
constexpr double MUSIC_FADE_TIME = 1.0;

RadialRingEffect* ringEffect()
{
    ContextManager* manager = global ? global->contextManager : nullptr;
    return manager ? static_cast<RadialRingEffect*>(manager->pRingEffect) : nullptr;
}
}

OverlayStack::OverlayStack() = default;

OverlayStack::~OverlayStack() = default;

void OverlayStack::local_setType(int type) { stackType = type; }

void OverlayStack::netCopy(Packet* packet)
{
    ContextOverlay::netCopy(packet);
    packet->doInt(stackType);
}

// Only client copies have pages. A stack type that no story beat has builds
// none, so that the stack ends at once instead of stopping the program.
void OverlayStack::netPostReplicate()
{
    NetRole* role = theRole();
    // The server keeps no pages, so the checks in tickContents end its copy on the first tick.
    if (role && role->isServer())
        return;
    // While the pages are built, the role's server flag is cleared and then set back to what it
    // was, so any objects the pages create are made as client-side ones.
    bool bWasOnServer = role ? role->bExecutesOnServer : false;
    if (role)
        role->bExecutesOnServer = false;
    if (!StoryPages::isValidType(stackType))
        qelLog("OverlayStack::netPostReplicate", "Unknown overlay stack %d", stackType);
    for (Context* page : StoryPages::build(stackType))
        pages.emplace_back(page);
    if (role)
        role->bExecutesOnServer = bWasOnServer;
    // The rings start fully closed over the screen. Entering the first page sets their target to
    // 0, which lets them open onto it.
    if (RadialRingEffect* rings = ringEffect())
        rings->level = rings->target = 1.0f;
}

// A mouse button or this player's fire key that went down this frame.
bool OverlayStack::isSkipPressed() const
{
    QelInput* input = qel ? qel->pQelInput.get() : nullptr;
    if (!input)
        return false;
    for (int button = 0; button < MOUSE_BUTTONS; ++button)
        if (input->isMouseButtonDown(button) && !input->wasMouseButtonDown(button))
            return true;
    ContextManager* manager = global ? global->contextManager : nullptr;
    if (!manager || !manager->pServices)
        return false;
    NetRole* role = theRole();
    // A silent role reads the second fire-key set, index 1; every other role reads the first,
    // index 0.
    int keySet = role && role->bSilent ? 1 : 0;
    return input->wasKeyPressed(manager->pServices->getFireKey(keySet));
}

void OverlayStack::tickContents(double time, double dt)
{
    ContextOverlay::tickContents(time, dt);
    MyRootObject* root = MyRootObject::current();
    bool bChatOpen = root && root->chatInput;
    // No skip is taken while chat input is open, so typing does not flip through pages.
    if (!pages.empty() && !bChatOpen && isSkipPressed())
        pages.front()->bDone = true;
    // At most one page is removed per tick, and the next page is entered on this same tick.
    if (!pages.empty() && pages.front()->bDone) {
        pages.front()->onExit(true);
        pages.erase(pages.begin());
    }
    if (pages.empty()) {
        bDone = true;
        return;
    }
    Context* page = pages.front().get();
    // Comparing with the page entered last makes onEnter run exactly once per page and restarts
    // the ring closing each time.
    if (page != pCurrentPage) {
        page->onEnter(true);
        if (RadialRingEffect* rings = ringEffect())
            rings->target = 0.0f;
    }
    // The page is ticked with this overlay's own totalTime and frameTime, not with the tick's
    // arguments.
    page->tickAsLayer(totalTime, frameTime);
    pCurrentPage = page;
}

void OverlayStack::renderContents()
{
    // Calls the base Context drawing directly, passing over ContextOverlay's, then draws the
    // current page as a layer.
    Context::renderContents();
    if (!pages.empty())
        pages.front()->renderAsLayer();
}

void OverlayStack::onExit(bool bFinished)
{
    ContextOverlay::onExit(bFinished);
    if (!pages.empty())
        pages.front()->onExit(true);
    if (qel && qel->pQelAudio)
        qel->pQelAudio->fadeMusic(0.0f, MUSIC_FADE_TIME);
}
