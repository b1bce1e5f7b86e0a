/*
 * Builds the session manager's roles. Each start method constructs a ServerRole or ClientRole from
 * the role arguments, gives it a connection through connect, starts it and wraps it in a
 * RoleSession that the caller owns. connect either wraps the socket the connection borrows or
 * makes a new NetConnection for the resolved host and port, and reports failure as text. A failed
 * connect returns null, and the unstarted role goes with its unique_ptr. Playback takes no
 * connection and never sets the error text.
 */
#include "game/GameSessionRoles.h"
#include "engine/MemoryIniFile.h"
#include "engine/Qel.h"
#include "engine/Utilities.h"
#include "game/ClientRole.h"
#include "game/RoleSession.h"
#include "game/ServerRole.h"
#include "menus/ContextHighScores.h"
#include "net/ContextNetManager.h"
#include "net/NetConnection.h"
#include "platform/UdpSocket.h"

bool GameSessionRoles::connect(NetHost& host, const Connection& connection, std::string& errorText)
{
    // bOwnsConnection is set below on both branches, the borrowed one included.
    if (connection.borrowed) {
        host.connection = new NetConnection(connection.borrowed);
    } else {
        uint32_t ip = 0;
        // An empty host name skips resolving and leaves ip at 0, so the address is 0 with the
        // given port. A name that fails to resolve stops here, before any connection object
        // exists.
        if (!connection.host.empty() && !UdpSocket::resolve(connection.host, ip)) {
            errorText = formatString("Cannot resolve %s", connection.host.c_str());
            return false;
        }
        host.connection = new NetConnection(NetAddress::fromIpAndPort(ip, connection.port));
    }
    host.bOwnsConnection = true;
    // The connection object stays on the host even when it did not open, since the error text is
    // read from it.
    if (!host.connection->isOpen()) {
        errorText = host.connection->getOpenError();
        return false;
    }
    return true;
}

std::unique_ptr<SessionRole> GameSessionRoles::startServer(const RoleArguments& role, int maxClients,
                                                           const Connection& connection, std::string& errorText)
{
    auto server = std::make_unique<ServerRole>(role.applicationName, role.version, role.playerName, role.gameType,
                                               maxClients);
    if (!connect(*server, connection, errorText))
        return nullptr;
    // The server starts with no peer address, while a client is started toward the server's
    // address.
    server->start(nullptr);
    return std::make_unique<RoleSession<ServerRole>>(std::move(server));
}

std::unique_ptr<SessionRole> GameSessionRoles::startClient(const RoleArguments& role, const Connection& connection,
                                                           const NetAddress& serverAddress, bool bSilent,
                                                           std::string& errorText)
{
    auto client = std::make_unique<ClientRole>(role.applicationName, role.version, role.playerName, role.gameType);
    // bSilent is set before connect and start so that both already see it.
    client->bSilent = bSilent;
    if (!connect(*client, connection, errorText))
        return nullptr;
    client->start(serverAddress);
    // Only a non-silent client records, and only after start has been given the server address.
    if (!bSilent && isRecordingWanted())
        client->startRecording(ContextNetManager::getNetRecordingPath());
    return std::make_unique<RoleSession<ClientRole>>(std::move(client));
}

std::unique_ptr<SessionRole> GameSessionRoles::startPlayback(const RoleArguments& role, const std::string& path,
                                                             std::string&)
{
    auto client = std::make_unique<ClientRole>(role.applicationName, role.version, role.playerName, role.gameType);
    // A recording that cannot be played (the role logs why) still makes a
    // role: it ends at its first network tick with "Playback finished.".
    client->startPlayback(path);
    return std::make_unique<RoleSession<ClientRole>>(std::move(client));
}

Context* GameSessionRoles::makeGameOverScreen() { return new ContextHighScores; }

bool GameSessionRoles::isRecordingWanted()
{
    // With no engine object, a closed debug lock or no user config, nothing is recorded.
    if (!qel || qel->bDebugLocked || !qel->pUserConfig)
        return false;
    MemoryIniFile& config = *qel->pUserConfig;
    // A missing key counts as false. hasKey is tested first, so getBool only reads an entry that
    // exists.
    return config.hasKey("Net", "bRecordSession") && config.getBool("Net", "bRecordSession");
}
