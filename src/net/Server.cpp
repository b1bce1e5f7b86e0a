/*
 * Server role on NetRole: it draws a host UID, begins a session either by processing saved
 * commands or by creating a root object registered under id 1, and on each connection sends the
 * full object state before telling the root object.
 */
#include "net/Server.h"
#include "engine/ErrorManager.h"
#include "engine/Qel.h"
#include "net/QelNetwork.h"
#include "net/RootObject.h"

Server::Server(const std::string& applicationName, double applicationVersion, const std::string& playerName,
               int gameType, double tickPeriod, int maxClients)
    : NetRole(applicationName, applicationVersion, playerName, gameType, true, tickPeriod)
{
    maxConnections = maxClients;
    // Redrawn until it differs from SPECIAL_PACKET_TAG.
    do
        hostUID = drawUID();
    while (hostUID == SPECIAL_PACKET_TAG);
}

Server::~Server() { qelLog("Server::~Server", "SERVER stop"); }

RootObject* Server::getRootObject() const
{
    // Gives root only when its runtime class is RootObject or derived from it, so any other root
    // gives null instead of a bad cast.
    return root && root->getClass()->isKindOf(&RootObject::classRecord) ? static_cast<RootObject*>(root) : nullptr;
}

bool Server::start(Packet* savedState)
{
    qelAssert(connection != nullptr, "connection!=NULL", "Server::start");
    QelNetwork* net = qel ? qel->pQelNetwork.get() : nullptr;
    // THEROLE points at this server only during start and is restored afterwards.
    NetRole* previous = net ? net->THEROLE : nullptr;
    if (net)
        net->THEROLE = this;
    bool bLoaded = true;
    if (savedState) {
        processPacket(savedState);
        // Loading counts as whole only when no message was rejected and every byte of the saved
        // state was read.
        bLoaded = !bMessageRejected && savedState->remaining() == 0;
        notifyAllLoaded();
    } else if (RootObject* r = createRootObject()) {
        registerObject(r, 1);
        r->start();
        r->netPostReplicate();
    }
    if (net)
        net->THEROLE = previous;
    return bLoaded;
}

void Server::tick(double time, double dt) { NetRole::tick(time, dt); }

void Server::onConnect(Node* node)
{
    Packet initial(Packet::PACKET_NETWORK, -1);
    sendAllObjects(&initial);
    // An error while packing is logged, but the partial state is still sent.
    if (initial.hasError())
        qelLog("Server::onConnect", "WARNING: initial client state incomplete (%s).", initial.getError());
    sendToNode(initial, node);
    qelLog("Server::onConnect", "Sending initial client state: %d bytes", initial.getLength());
    if (RootObject* r = getRootObject())
        r->server_playerConnected(node);
}

void Server::onDisconnect(Node* node)
{
    if (RootObject* r = getRootObject())
        r->server_playerDisconnected(node);
}
