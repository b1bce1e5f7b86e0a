/*
 * Wraps an owned server or client role behind the session manager's role interface, forwarding
 * ticks, rendering and status queries to it.
 */
#pragma once
#include "net/NetConnection.h"
#include "net/SessionRole.h"
#include <memory>
#include <string>

// A started game role as the session manager sees it; owns the role.
template <class Role>
class RoleSession : public SessionRole {
public:
    explicit RoleSession(std::unique_ptr<Role> started) : role(std::move(started)) {}

    void tick(double time, double dt) override { role->tick(time, dt); }
    void render() override { role->render(); }
    // Whether any peer is connected is judged only by the node count.
    bool hasNode() const override { return role->getNodeCount() > 0; }
    int getQuitReason() const override { return role->quitReason; }
    std::string getQuitReasonText() const override { return role->getQuitReasonText(); }
    int getClientCount() const override { return role->getNodeCount(); }
    int getMaxClients() const override { return role->maxConnections; }
    // Before a connection exists the port reads as 0.
    uint16_t getPort() const override { return role->connection ? role->connection->address.getPort() : 0; }

    Role& get() const { return *role; }

private:
    std::unique_ptr<Role> role;
};
