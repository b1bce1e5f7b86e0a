/*
 * Builds a server role and client roles for network tests and drives them frame by frame.
 * startServer and addClient give each role a connection of its own, start it, and then clear the
 * network's current role, so test code picks a role explicitly through as. frame moves the engine
 * clock, then ticks the server and then each client in the order they were added. copyState
 * serializes an object with a chosen role current, and expectSameState uses it to compare every
 * server object with its twin under the same id.
 */
#include "support/SessionFixture.h"
#include "engine/Packet.h"
#include "engine/Qel.h"
#include "net/NetConnection.h"
#include "net/QelNetwork.h"
#include <algorithm>

namespace {
// Each call makes a separate connection at localhost port 0, so the server and every client each
// get one of their own.
NetConnection* localConnection() { return new NetConnection(NetAddress::fromIpAndPort(NetAddress::LOCALHOST, 0)); }
}

void SessionFixture::TearDown()
{
    // The clients are destroyed first, then the server, and only then does the base fixture tear
    // down.
    clients.clear();
    server.reset();
    NetFixture::TearDown();
}

void SessionFixture::startServer(int gameType, int maxClients)
{
    server = std::make_unique<TestServer>(gameType, maxClients);
    server->connection = localConnection();
    server->bOwnsConnection = true;
    ASSERT_TRUE(server->start(nullptr));
    // The current role is cleared after start, so code that runs outside as has no role current.
    qel->pQelNetwork->THEROLE = nullptr;
}

TestClient* SessionFixture::addClient(const std::string& name, int gameType)
{
    clients.push_back(std::make_unique<TestClient>(name, gameType));
    TestClient* c = clients.back().get();
    c->connection = localConnection();
    c->bOwnsConnection = true;
    // A client added before any server is started toward localhost port 1 instead of a server
    // address.
    c->start(server ? server->connection->address : NetAddress::fromIpAndPort(NetAddress::LOCALHOST, 1));
    qel->pQelNetwork->THEROLE = nullptr;
    return c;
}

void SessionFixture::removeClient(TestClient* client)
{
    // The matching unique_ptr is erased, which destroys the client, so the pointer passed in must
    // not be used afterwards.
    std::erase_if(clients, [client](const std::unique_ptr<TestClient>& c) { return c.get() == client; });
}

void SessionFixture::frame(double dt)
{
    // The clock advances first, so the time passed to every tick already includes dt.
    advance(dt);
    double time = qel->getTime();
    if (server)
        server->tick(time, dt);
    for (auto& c : clients)
        c->tick(time, dt);
}

void SessionFixture::runUntilLoaded(int frames)
{
    auto loaded = [this]() {
        // With no clients, all_of is true, so no frame runs and the assertion passes.
        return std::all_of(clients.begin(), clients.end(), [](const auto& c) { return !c->bFirstMessage; });
    };
    // The loop stops as soon as every client is loaded; if the count runs out first, the assertion
    // below fails.
    for (int i = 0; i < frames && !loaded(); ++i)
        frame();
    ASSERT_TRUE(loaded());
}

void SessionFixture::as(NetRole& role, const std::function<void()>& code)
{
    // The previous role is restored afterwards, so nested as calls unwind to the outer role.
    NetRole* previous = qel->pQelNetwork->THEROLE;
    qel->pQelNetwork->THEROLE = &role;
    code();
    qel->pQelNetwork->THEROLE = previous;
}

std::vector<uint8_t> SessionFixture::copyState(NetRole& role, QelBase* object)
{
    // A packet error fails the test; the bytes up to getLength are returned for comparison.
    Packet p(Packet::PACKET_NETWORK, 4096);
    as(role, [&] { object->netCopy(&p); });
    EXPECT_FALSE(p.hasError());
    return std::vector<uint8_t>(p.getData(), p.getData() + p.getLength());
}

void SessionFixture::expectSameState(NetRole& client)
{
    // Equal map sizes plus finding every server id on the client mean the client holds no extra
    // objects.
    ASSERT_EQ(client.objectMap.size(), server->objectMap.size());
    for (auto& [id, object] : server->objectMap) {
        QelBase* twin = client.findObject(id);
        ASSERT_NE(twin, nullptr) << "object " << id;
        EXPECT_EQ(twin->getClass(), object->getClass()) << "object " << id;
        // Each side is serialized with its own role current, so code that reads the current role
        // sees the right one.
        EXPECT_EQ(copyState(client, twin), copyState(*server, object)) << "object " << id;
    }
    EXPECT_EQ(client.nextObjectUID, server->nextObjectUID);
}
