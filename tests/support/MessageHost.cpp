/*
 * A NetHost for transport tests that sends raw bytes as one message to every node and keeps the
 * bytes of each packet it processes. connectHosts runs the handshake with one service call on each
 * side.
 */
#include "support/MessageHost.h"
#include "engine/Packet.h"
#include "net/NetConnection.h"

MessageHost::MessageHost(bool bServer, NetConnection* connection, const std::string& playerName,
                         const std::string& applicationName, double version)
    : NetHost(applicationName, version, playerName, GAME_LAN, bServer)
{
    this->connection = connection;
    // The host is marked as owning the connection it was given.
    bOwnsConnection = true;
    // A server accepts up to four nodes, a client one.
    maxConnections = bServer ? 4 : 1;
    if (bServer)
        hostUID = 0x5E5E5E5E;
}

void MessageHost::processPacket(Packet* packet)
{
    const uint8_t* data = packet->getData();
    received.emplace_back(data, data + packet->getLength());
}

void MessageHost::sendBytes(const std::vector<uint8_t>& bytes)
{
    Packet message(Packet::PACKET_NETWORK, static_cast<int>(bytes.size()));
    message.doBytes(const_cast<uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
    sendToAll(message);
}

void connectHosts(MessageHost& server, MessageHost& client)
{
    client.sendConnect(server.connection->address);
    // The server must service the client's CONNECT before the client services the reply.
    server.service();
    client.service();
}
