#pragma once
#include "net/Client.h"
#include "net/RootObject.h"
#include "net/Server.h"
#include <cstdint>
#include <string>

// Stand-ins for the game's classes in network tests: a root that gives every
// joining player a ship, a small replicated ship, and the game's server and
// client roles.

// A ship: moves by its speed every tick on every machine; the server turns it
// at the edge. Its copy state is the registered children, the state number,
// position, speed, hit points, owner and name.
class TestShip : public QelBase {
public:
    static constexpr float EDGE = 100.0f;

    const RuntimeClassRecord* getClass() const override { return &classRecord; }
    void tick(double time, double dt) override;
    void netCopy(Packet* packet) override;
    void netPostReplicate() override { ++replicated; }
    void local_onLoaded() override { ++loaded; }

    void local_setSpeed(float speed) { vx = speed; }
    void local_setOwner(uint32_t owner) { ownerUID = owner; }
    void local_setName(const std::string& text) { name = text; }
    // A kick drawn from the shared random numbers.
    void local_jolt();
    // The player's steering, sent by a client; the server passes it on.
    void server_steer(float speed);

    void rpc_local_setSpeed(float speed);
    void rpc_local_setOwner(uint32_t owner);
    void rpc_local_setName(const std::string& text);
    void rpc_local_jolt();
    void rpc_server_steer(float speed);

    static const RuntimeClassRecord classRecord;

    float x = 0.0f;
    float vx = 0.0f;
    int hp = 100;
    uint32_t ownerUID = 0;
    std::string name;
    int replicated = 0;
    int loaded = 0;
};

// The root: one ship for the session, one more per player; its copy state
// carries the next object id, as the game's root does.
class TestRoot : public RootObject {
public:
    const RuntimeClassRecord* getClass() const override { return &classRecord; }
    void netCopy(Packet* packet) override;
    void start() override;
    void server_playerConnected(Node* node) override;
    void server_playerDisconnected(Node* node) override;
    // The ship of the player with that node id, or null.
    TestShip* findShip(uint32_t ownerUID) const;
    // A new registered ship in the tree, on every machine.
    TestShip* server_addShip(float speed, uint32_t ownerUID);

    static const RuntimeClassRecord classRecord;

    int joins = 0;
    int leaves = 0;
};

class TestServer : public Server {
public:
    explicit TestServer(int gameType = GAME_LOCAL, int maxClients = 4);
    RootObject* createRootObject() override { return new TestRoot; }
};

class TestClient : public Client {
public:
    explicit TestClient(const std::string& playerName = "Pilot", int gameType = GAME_LOCAL);
    void onMessage(const std::string& text) override { lastMessage = text; }

    std::string lastMessage;
};

// The network tick period of a game type: every frame in local games.
double tickPeriodOf(int gameType);
