#pragma once
#include "net/SessionRoleFactory.h"

class UdpRelay;

// The roles of another factory, with every client sent to a relay that
// passes its datagrams on to the server.
class RelayedRoles : public SessionRoleFactory {
public:
    RelayedRoles(SessionRoleFactory& roles, UdpRelay& relay) : roles(roles), relay(relay) {}

    std::unique_ptr<SessionRole> startServer(const RoleArguments& role, int maxClients, const Connection& connection,
                                             std::string& errorText) override;
    std::unique_ptr<SessionRole> startClient(const RoleArguments& role, const Connection& connection,
                                             const NetAddress& server, bool bSilent,
                                             std::string& errorText) override;
    std::unique_ptr<SessionRole> startPlayback(const RoleArguments& role, const std::string& path,
                                               std::string& errorText) override;
    Context* makeGameOverScreen() override;

private:
    SessionRoleFactory& roles;
    UdpRelay& relay;
};
