/*
 * A network role limited to a single connection. Each tick it sends a connect request to the
 * stored server address at intervals while no node is connected, except during playback. It sets a
 * quit reason on Ctrl+Alt+X or on a disconnect. After the first processed packet, it reports
 * everything loaded once.
 */
#include "net/Client.h"
#include "engine/ErrorManager.h"
#include "engine/KeyCode.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "engine/Utilities.h"

Client::Client(const std::string& applicationName, double applicationVersion, const std::string& playerName,
               int gameType, double tickPeriod)
    : NetRole(applicationName, applicationVersion, playerName, gameType, false, tickPeriod)
{
    maxConnections = 1;
}

Client::~Client() { qelLog("Client::~Client", "CLIENT stop"); }

void Client::start(const NetAddress& server)
{
    // The base role must have created the connection before start is called.
    qelAssert(connection != nullptr, "connection!=NULL", "Client::start");
    serverAddress = server;
    consoleLine("Client::start", formatString("Connecting to %s", server.toString().c_str()));
}

void Client::tick(double time, double dt)
{
    NetRole::tick(time, dt);
    // While no node is connected, a connect request goes out at most once per CONNECT_INTERVAL.
    if (nextConnectTime < time && gameType != GAME_PLAYBACK && getNodeCount() == 0) {
        sendConnect(serverAddress);
        nextConnectTime = time + CONNECT_INTERVAL;
    }
    // With no engine or no input object, the key check is skipped.
    QelInput* input = qel ? qel->pQelInput.get() : nullptr;
    // The modifier state must be exactly Ctrl+Alt, not merely include it.
    if (input && input->wasKeyPressed(DIK_X) && input->modifierState == QelInput::MODIFIER_CTRL_ALT)
        quitReason = QUIT_EMERGENCY;
}

// A new connection pushes the next connect attempt back by CONNECTED_DELAY.
void Client::onConnect(Node* node) { nextConnectTime += CONNECTED_DELAY; }

void Client::onDisconnect(Node* node) { quitReason = QUIT_DISCONNECTED; }

void Client::processPacket(Packet* packet)
{
    NetRole::processPacket(packet);
    // The base handler runs first, then the all-loaded notice is sent only for the first packet.
    if (bFirstMessage) {
        notifyAllLoaded();
        bFirstMessage = false;
    }
}
