/*
 * Sets up the game's client role on top of the networking Client. Connection, disconnection and
 * system messages are formatted and pushed into a MessageViewer inside a layer of its own. That
 * viewer is built hidden, so the messages are kept but not shown on screen. Each tick and render
 * first runs the base Client and then the message layer. Incoming datagrams go through the master
 * server filter first, and only the ones it does not divert reach the base Client.
 */
#include "game/ClientRole.h"
#include "app/Global.h"
#include "engine/KeyCode.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "engine/Utilities.h"
#include "game/MasterServerFilter.h"
#include "game/ServerRole.h"
#include "menus/ContextPlain.h"
#include "menus/MessageViewer.h"
#include "net/ContextNetManager.h"
#include "net/Node.h"
#include "render/QelGraphics.h"

namespace {
// Interface text ids, each used as a format string that receives the node's address text.
enum { CONNECTEDTO = 639, DISCONNECTEDFROM = 640 };
}

ClientRole::ClientRole(const std::string& applicationName, double version, const std::string& playerName,
                       int gameType)
    : Client(applicationName, version, playerName, gameType,
             ServerRole::tickPeriodFor(gameType)),
      messageLayer(std::make_unique<ContextPlain>())
{
    // Falls back to an 800 by 600 logical size when graphics are not yet available, so the viewer
    // still gets a position.
    float w = 800.0f, h = 600.0f;
    if (qel && qel->pQelGraphics) {
        w = static_cast<float>(qel->pQelGraphics->logicalWidth);
        h = static_cast<float>(qel->pQelGraphics->logicalHeight);
    }
    messageViewer = new MessageViewer();
    if (global && global->fontSmall)
        messageViewer->setFont(global->fontSmall);
    // Derived from the logical size: at 800 by 600 the viewer sits at (400, -300).
    messageViewer->position = Vector3{w / 2, -h / 2, 0.0f};
    messageViewer->alignment = MESSAGE_ALIGNMENT;
    messageViewer->maxLines = MESSAGE_LINES;
    messageViewer->fadeTime = MESSAGE_FADE_TIME;
    messageViewer->bGrowUpwards = true;
    messageViewer->bDimOlder = true;
    // Never shown: the notices reach only the log.
    messageViewer->bHidden = true;
    messageLayer->addChild(messageViewer);
}

ClientRole::~ClientRole() = default;

void ClientRole::tick(double time, double dt)
{
    // Ticks the base Client before the message layer, so the viewer's fades run on the same time
    // and dt.
    Client::tick(time, dt);
    messageLayer->tickAsLayer(time, dt);
}

void ClientRole::render()
{
    QelInput* input = qel ? qel->pQelInput.get() : nullptr;
    // While F2 is held and debug is not locked, nothing at all is drawn for this frame.
    if (qel && !qel->bDebugLocked && input && input->isKeyDown(DIK_F2))
        return;
    Client::render();
    // When silent, the base Client still draws, but the debug text and the message layer are
    // skipped.
    if (bSilent)
        return;
    if (root && qel)
        renderDebugInfo(debugTextPosition[0], debugTextPosition[1], debugTextPosition[2],
                        global ? global->fontTiny : nullptr);
    messageLayer->renderAsLayer();
}

void ClientRole::onConnect(Node* node)
{
    Client::onConnect(node);
    messageViewer->addMessage(formatString(interfaceText(CONNECTEDTO).c_str(), node->address.toString().c_str()));
}

void ClientRole::onDisconnect(Node* node)
{
    Client::onDisconnect(node);
    messageViewer->addMessage(formatString(interfaceText(DISCONNECTEDFROM).c_str(), node->address.toString().c_str()));
}

void ClientRole::onMessage(const std::string& text)
{
    messageViewer->addMessage(text);
    // System messages are also reported as a "CLIENT" role failure to the running net manager, if
    // there is one.
    if (ContextNetManager* manager = ContextNetManager::running())
        manager->addRoleFailure("CLIENT", text);
}

void ClientRole::serviceInPacket(Packet* datagram)
{
    // Datagrams claimed by MasterServerFilter::divert never reach Client::serviceInPacket.
    if (!MasterServerFilter::divert(datagram))
        Client::serviceInPacket(datagram);
}
