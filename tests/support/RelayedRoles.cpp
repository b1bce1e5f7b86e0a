/*
 * Passes server, playback and game-over requests unchanged to another factory, but points each
 * client at the local relay instead of the server.
 */
#include "support/RelayedRoles.h"
#include "net/SessionRole.h"
#include "support/UdpRelay.h"

std::unique_ptr<SessionRole> RelayedRoles::startServer(const RoleArguments& role, int maxClients,
                                                       const Connection& connection, std::string& errorText)
{
    return roles.startServer(role, maxClients, connection, errorText);
}

std::unique_ptr<SessionRole> RelayedRoles::startClient(const RoleArguments& role, const Connection& connection,
                                                       const NetAddress& server, bool bSilent,
                                                       std::string& errorText)
{
    // The relay learns the real server address first, so that it can pass the client's datagrams
    // on.
    relay.setServer(server.getIP(), server.getPort());
    // The client connects to localhost on the relay's port, and the server address it was given
    // reaches only the relay.
    return roles.startClient(role, connection, NetAddress::fromIpAndPort(NetAddress::LOCALHOST, relay.port()),
                             bSilent, errorText);
}

std::unique_ptr<SessionRole> RelayedRoles::startPlayback(const RoleArguments& role, const std::string& path,
                                                         std::string& errorText)
{
    return roles.startPlayback(role, path, errorText);
}

Context* RelayedRoles::makeGameOverScreen() { return roles.makeGameOverScreen(); }
