#pragma once
#include "net/SessionRoleFactory.h"

class NetHost;

// Makes the game's server and client roles for the session manager and opens
// their connections. With the debug lock open and the user setting
// [Net] bRecordSession set, the first client of each session records what it
// processes to the file that game type 4 plays back.
class GameSessionRoles : public SessionRoleFactory {
public:
    std::unique_ptr<SessionRole> startServer(const RoleArguments& role, int maxClients, const Connection& connection,
                                             std::string& errorText) override;
    std::unique_ptr<SessionRole> startClient(const RoleArguments& role, const Connection& connection,
                                             const NetAddress& server, bool bSilent,
                                             std::string& errorText) override;
    std::unique_ptr<SessionRole> startPlayback(const RoleArguments& role, const std::string& path,
                                               std::string& errorText) override;
    // The Hall of Fame, with the entry of the game just lost highlighted.
    Context* makeGameOverScreen() override;

    // The debug setting above.
    static bool isRecordingWanted();

private:
    // Gives the host its connection; false with the reason when it cannot be opened.
    static bool connect(NetHost& host, const Connection& connection, std::string& errorText);
};
