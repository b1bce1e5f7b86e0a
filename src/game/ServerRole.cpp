/*
 * Adapts the generic network server into the game's server. It builds the game's root object,
 * tells the session manager to refresh its master-server heartbeat as peers join and leave, and
 * passes errors on as role failures. Datagrams meant for the master-server filter never reach the
 * base server.
 */
#include "game/ServerRole.h"
#include "app/Global.h"
#include "engine/KeyCode.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "game/MasterServerFilter.h"
#include "game/MyRootObject.h"
#include "net/ContextNetManager.h"
#include "text/TextIds.h"

ServerRole::ServerRole(const std::string& applicationName, double version, const std::string& playerName,
                       int gameType, int maxConnections)
    : Server(applicationName, version, playerName, gameType, tickPeriodFor(gameType), maxConnections)
{
}

double ServerRole::tickPeriodFor(int gameType)
{
    // For example, an internet game gets 0.05 s.
    return gameType == GAME_LOCAL || gameType == GAME_LOCAL_TWO_PLAYERS ? 0.001 : 0.05;
}

RootObject* ServerRole::createRootObject() { return new MyRootObject; }

void ServerRole::onConnect(Node* node)
{
    // The base server registers the node before the heartbeat reports the new player count.
    Server::onConnect(node);
    if (ContextNetManager* manager = ContextNetManager::running())
        manager->scheduleHeartbeat();
}

void ServerRole::onDisconnect(Node* node)
{
    Server::onDisconnect(node);
    ContextNetManager* manager = ContextNetManager::running();
    // Only internet games are listed on a master server, so the other game types skip the
    // heartbeat and the message.
    if (!manager || gameType != GAME_INTERNET)
        return;
    manager->scheduleHeartbeat();
    if (auto* gameRoot = dynamic_cast<MyRootObject*>(root))
        gameRoot->rpc_local_addSystemMessage(interfaceText(textid::INVITINGPLAYERS), false);
}

void ServerRole::onMessage(const std::string& text)
{
    if (ContextNetManager* manager = ContextNetManager::running())
        manager->addRoleFailure("SERVER", text);
}

void ServerRole::serviceInPacket(Packet* datagram)
{
    // A datagram the filter takes is consumed there and not handled as game traffic.
    if (!MasterServerFilter::divert(datagram))
        Server::serviceInPacket(datagram);
}

void ServerRole::render()
{
    // Needs the engine, its input and an unlocked debug state; otherwise nothing is drawn.
    if (!qel || qel->bDebugLocked || !qel->pQelInput || !qel->pQelInput->isKeyDown(DIK_F3))
        return;
    Server::render();
    if (root)
        renderDebugInfo(DEBUG_TEXT_X, DEBUG_TEXT_Y, 0.0f, global ? global->fontTiny : nullptr);
}
