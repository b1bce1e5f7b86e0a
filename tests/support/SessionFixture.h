#pragma once
#include "support/NetFixture.h"
#include "support/SessionDoubles.h"
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// A server role and client roles in one process, over the emulated local
// connection (or loopback sockets), driven frame by frame on the engine clock.
class SessionFixture : public NetFixture {
protected:
    void TearDown() override;
    void startServer(int gameType = NetHost::GAME_LOCAL, int maxClients = 4);
    TestClient* addClient(const std::string& name = "Pilot", int gameType = NetHost::GAME_LOCAL);
    void removeClient(TestClient* client);
    // One frame: the server ticks, then every client.
    void frame(double dt = 0.016);
    // Frames until every client has its first message, at most the count given.
    void runUntilLoaded(int frames = 100);
    // Runs the code with the role as the current role.
    void as(NetRole& role, const std::function<void()>& code);
    // The bytes of the object's copy command with the role current.
    std::vector<uint8_t> copyState(NetRole& role, QelBase* object);
    // Every registered object of the server exists on the client with the same
    // class and the same copy state, and no other does.
    void expectSameState(NetRole& client);
    TestRoot* rootOf(NetRole& role) { return static_cast<TestRoot*>(role.root); }

    std::unique_ptr<TestServer> server;
    std::vector<std::unique_ptr<TestClient>> clients;
};
