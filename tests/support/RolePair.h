#pragma once
#include "engine/NetRole.h"
#include "support/NetFixture.h"
#include <functional>
#include <memory>

// A server and a client role without connections, for the replication
// commands alone: what one writes is handed to the other by deliver.
class RolePair : public NetFixture {
protected:
    void SetUp() override;
    void TearDown() override;
    // Runs the code with the role current; no role is current afterwards.
    void as(NetRole& role, const std::function<void()>& code);
    // The sender's outgoing message, processed by the receiver.
    void deliver(NetRole& from, NetRole& to);
    // A new object registered with both roles under the same id.
    template <class T> std::pair<T*, T*> twins(int id)
    {
        auto* a = new T;
        auto* b = new T;
        as(*server, [&] { server->registerObject(a, id); });
        client->registerObject(b, id);
        server->outgoingPacket.clear();
        return {a, b};
    }

    std::unique_ptr<NetRole> server;
    std::unique_ptr<NetRole> client;
};
