#pragma once
#include "net/NetAddress.h"
#include <memory>
#include <string>

class Context;
class SessionRole;
class UdpSocket;

// Creates and starts the game's server and client roles for the match-making
// context. Every role gets the application name, the version number, the
// player's name and the game type; each picks its own network tick period.
class SessionRoleFactory {
public:
    struct RoleArguments {
        std::string applicationName;
        double version = 0.0;
        std::string playerName;
        int gameType = 0;
    };
    // Where a role's connection comes from: its own socket on host:port (port 0:
    // any), or a socket it borrows and does not close.
    struct Connection {
        std::string host;
        uint16_t port = 0;
        UdpSocket* borrowed = nullptr;
    };

    virtual ~SessionRoleFactory() = default;
    // A server started without saved state; null when its connection could not
    // be opened (errorText says why).
    virtual std::unique_ptr<SessionRole> startServer(const RoleArguments& role, int maxClients,
                                                     const Connection& connection, std::string& errorText) = 0;
    // A client knocking at the server's address; bSilent plays no sounds.
    virtual std::unique_ptr<SessionRole> startClient(const RoleArguments& role, const Connection& connection,
                                                     const NetAddress& server, bool bSilent,
                                                     std::string& errorText) = 0;
    // A client replaying the recording at path.
    virtual std::unique_ptr<SessionRole> startPlayback(const RoleArguments& role, const std::string& path,
                                                       std::string& errorText) = 0;
    // The screen shown after a lost one-player game (the high-score table);
    // null where the game has none.
    virtual Context* makeGameOverScreen() { return nullptr; }
};
