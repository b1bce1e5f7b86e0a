/*
 * Session doubles: a root that adds an asteroid at start and one ship per joining player, and
 * ships that move along x and turn at the edges. Ships are created and changed through remote
 * calls that clients replay. netCopy writes each ship's state and the role's next object id along
 * with the root.
 */
#include "support/SessionDoubles.h"
#include "engine/NetRole.h"
#include "engine/Packet.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"

const RuntimeClassRecord TestRoot::classRecord = registeredClass<TestRoot, RootObject>("_7e572001");
const RuntimeClassRecord TestShip::classRecord = registeredClass<TestShip, QelBase>("_7e572002");

struct RpcTestShipSetSpeed : RemoteCall<0x7e572003, &TestShip::local_setSpeed, RPC::RPC_LOCAL> {};
struct RpcTestShipSteer : RemoteCall<0x7e572004, &TestShip::server_steer, RPC::RPC_FROM_CLIENT> {};
struct RpcTestShipJolt : RemoteCall<0x7e572005, &TestShip::local_jolt, RPC::RPC_LOCAL> {};
struct RpcTestShipSetOwner : RemoteCall<0x7e572006, &TestShip::local_setOwner, RPC::RPC_LOCAL> {};
struct RpcTestShipSetName : RemoteCall<0x7e572007, &TestShip::local_setName, RPC::RPC_LOCAL> {};

double tickPeriodOf(int gameType) { return gameType <= NetHost::GAME_LOCAL_TWO_PLAYERS ? 0.001 : 0.05; }

// The server turns the ship before it moves: clients get the call before
// their own tick of the same frame and so move the same way.
void TestShip::tick(double time, double dt)
{
    NetRole* role = theRole();
    // Only the server turns a ship, and only when the ship is past an edge and still heading
    // outwards: with x above EDGE and vx positive the speed flips, while a ship already coming
    // back is left as it is.
    if (role && role->isServer() && (x > EDGE || x < -EDGE) && (x > 0) == (vx > 0))
        rpc_local_setSpeed(-vx);
    x += vx * static_cast<float>(dt);
    QelBase::tick(time, dt);
}

void TestShip::netCopy(Packet* packet)
{
    QelBase::netCopy(packet);
    packet->doInt(state);
    // x and vx travel as their four raw bytes.
    packet->doBytes(&x, 4);
    packet->doBytes(&vx, 4);
    packet->doInt(hp);
    packet->doInt32(ownerUID);
    packet->doUString(name);
}

void TestShip::local_jolt()
{
    NetRole* role = theRole();
    // vx shifts by getF(2) minus one and hp drops by getI(10), both drawn from the role's
    // generator.
    vx += role->random.getF(2.0f) - 1.0f;
    hp -= static_cast<int>(role->random.getI(10));
}

void TestShip::server_steer(float speed) { rpc_local_setSpeed(speed); }

// The speed travels as a 16-bit float; the sender keeps what the others get.
void TestShip::rpc_local_setSpeed(float speed)
{
    RpcTestShipSetSpeed::send(this, Packet::halfToFloat(Packet::floatToHalf(speed)));
}
void TestShip::rpc_local_setOwner(uint32_t owner) { RpcTestShipSetOwner::send(this, owner); }
void TestShip::rpc_local_setName(const std::string& text) { RpcTestShipSetName::send(this, text); }
void TestShip::rpc_local_jolt() { RpcTestShipJolt::send(this); }
void TestShip::rpc_server_steer(float speed) { RpcTestShipSteer::send(this, speed); }

void TestRoot::netCopy(Packet* packet)
{
    QelBase::netCopy(packet);
    packet->doUInt(theRole()->nextObjectUID);
}

TestShip* TestRoot::server_addShip(float speed, uint32_t ownerUID)
{
    auto* ship = new TestShip;
    // Id 0 lets the role pick the next id before the add-child call names the ship.
    theRole()->registerObject(ship, 0);
    rpc_local_addChild(ship);
    ship->rpc_local_setSpeed(speed);
    if (ownerUID)
        ship->rpc_local_setOwner(ownerUID);
    return ship;
}

void TestRoot::start() { server_addShip(3.0f, 0)->rpc_local_setName("asteroid"); }

void TestRoot::server_playerConnected(Node* node)
{
    ++joins;
    // Each join adds a faster ship: 15 for the first, 20 for the second. The ship is named after
    // the player.
    server_addShip(10.0f + 5.0f * static_cast<float>(joins), node->nodeUID)->rpc_local_setName(node->nodeName);
    rpc_local_seedNetRandom(NetHost::drawUID());
}

void TestRoot::server_playerDisconnected(Node* node)
{
    ++leaves;
    if (TestShip* ship = findShip(node->nodeUID))
        ship->destroy();
}

TestShip* TestRoot::findShip(uint32_t ownerUID) const
{
    for (BasicLink* c = firstChild; c; c = c->nextSibling)
        if (auto* ship = dynamic_cast<TestShip*>(c); ship && !ship->bRemoved && ship->ownerUID == ownerUID)
            return ship;
    return nullptr;
}

TestServer::TestServer(int gameType, int maxClients)
    : Server("KRT", 4.0, "Host", gameType, tickPeriodOf(gameType), maxClients)
{
}

TestClient::TestClient(const std::string& playerName, int gameType)
    : Client("KRT", 4.0, playerName, gameType, tickPeriodOf(gameType))
{
}
