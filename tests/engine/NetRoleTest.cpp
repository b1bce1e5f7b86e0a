/*
 * Tests of NetRole, which registers objects under numeric ids, announces them in its outgoing
 * packet, runs replicated calls on the machines they target and keeps a grid of network ticks.
 * Most tests use the RolePair fixture's server and client roles. A call is made through as() with
 * the role that makes it, and deliver() carries the server's outgoing packet to the client, so
 * each effect can be checked on both sides. commandsOf decodes a written message into its
 * commands, and ReplicatedTreeTest pairs a root, a parent and a child under ids 1, 10 and 11 on
 * both roles.
 */
#include "engine/ClientScope.h"
#include "engine/MouseDispatcher.h"
#include "engine/NetRole.h"
#include "engine/ObjectPointer.h"
#include "engine/Packet.h"
#include "engine/PropertyContainer.h"
#include "engine/Qel.h"
#include "engine/RPC.h"
#include "engine/ServerScope.h"
#include "net/QelNetwork.h"
#include "net/RootObject.h"
#include "support/RolePair.h"
#include "support/SessionDoubles.h"
#include <gtest/gtest.h>

namespace {

using NetRoleTest = RolePair;

// One decoded command: code is the two-bit command number and id the object id that follows it.
struct Command {
    int code;
    int id;
};

// The commands of a message: code and id; copied state is read into a
// scratch object.
std::vector<Command> commandsOf(NetRole& reader, Packet& p)
{
    // Reads commands until the packet is used up or fails; a failure ends the loop without a
    // message, which is why the error is checked after it.
    std::vector<Command> out;
    // The reader is made the current network role for the decoding and cleared afterwards, so no
    // later test finds it still set.
    qel->pQelNetwork->THEROLE = &reader;
    while (p.remaining() > 0 && !p.hasError()) {
        uint8_t code = 0;
        // The command number arrives as two single bits, placed in bits 0 and 1 of code; the & 3
        // keeps only those, giving 0 to 3.
        p.doBit(0, code);
        p.doBit(1, code);
        Command c{code & 3, 0};
        // A copy command carries the object's state after its id, and that state must be consumed
        // to reach the next command, so it is read into a throwaway TestShip; this decoder
        // therefore only handles copied TestShips.
        if (c.code == NetRole::CMD_COPYOBJ) {
            p.doUInt(c.id);
            TestShip scratch;
            scratch.netCopy(&p);
        } else {
            // Every other command carries a class id before the object id; the class record itself
            // is not kept.
            const RuntimeClassRecord* record = nullptr;
            p.doClassID(record, QelBase::classRecord);
            p.doUInt(c.id);
        }
        out.push_back(c);
    }
    qel->pQelNetwork->THEROLE = nullptr;
    EXPECT_FALSE(p.hasError()) << p.getError();
    return out;
}

TEST_F(NetRoleTest, AnObjectMadeByTheServerAloneIsSpawnedOnce)
{
    // Registering with id 0 takes the role's next free id, so the ship gets that id and the
    // counter moves one past it.
    auto* ship = new TestShip;
    as(*server, [&] { server->registerObject(ship, 0); });
    int id = ship->objectUID;
    EXPECT_GE(id, 2);
    EXPECT_EQ(server->nextObjectUID, id + 1);
    // Brings the client's counter to the same id before it decodes the spawn, as it would be had
    // it followed the server from the start.
    client->nextObjectUID = id;
    Packet& out = server->outgoingPacket;
    // The written packet is turned into a reader so the same bytes can be decoded.
    out.rewindToRead();
    auto commands = commandsOf(*client, out);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].code, NetRole::CMD_SPAWNOBJ);
    EXPECT_EQ(commands[0].id, id);

    // Inside a call that runs everywhere nothing is announced.
    server->outgoingPacket.clear();
    auto* inner = new TestShip;
    // With both flags set, the registration happens inside a call that runs on every machine,
    // where each machine makes the object itself; nothing is written, yet the id counter still
    // advances, giving inner the id id + 1.
    server->bExecutesOnServer = server->bExecutesOnClient = true;
    as(*server, [&] { server->registerObject(inner, 0); });
    server->bExecutesOnServer = server->bExecutesOnClient = false;
    EXPECT_EQ(server->outgoingPacket.getLength(), 0);
    EXPECT_EQ(inner->objectUID, id + 1);
}

TEST_F(NetRoleTest, TheClientMakesASpawnedObjectUnderTheSameId)
{
    auto* ship = new TestShip;
    as(*server, [&] { server->registerObject(ship, 0); });
    client->nextObjectUID = ship->objectUID;
    // After delivery the client holds an object of the same class under the server's id, and its
    // own counter has moved past that id.
    deliver(*server, *client);
    QelBase* twin = client->findObject(ship->objectUID);
    ASSERT_NE(twin, nullptr);
    EXPECT_EQ(twin->getClass(), &TestShip::classRecord);
    EXPECT_EQ(client->nextObjectUID, ship->objectUID + 1);
}

TEST_F(NetRoleTest, AFullStateNamesEveryObjectBeforeCopyingAny)
{
    // Ids are registered out of order (5, 2, 9) to show that the output is sorted by id.
    for (int id : {5, 2, 9})
        client->registerObject(new TestShip, id);
    Packet p(Packet::PACKET_NETWORK, -1);
    as(*client, [&] { client->sendAllObjects(&p); });
    p.rewindToRead();
    std::vector<std::pair<int, int>> got;
    for (const Command& c : commandsOf(*client, p))
        got.emplace_back(c.code, c.id);
    using C = std::pair<int, int>;
    // Code 1 is a spawn and code 2 a copy: all three spawns come first, then all three copies,
    // each group in ascending id order, so every id is known to the reader before any state is
    // copied.
    EXPECT_EQ(got, (std::vector<C>{{1, 2}, {1, 5}, {1, 9}, {2, 2}, {2, 5}, {2, 9}}));
}

TEST_F(NetRoleTest, NetworkTicksKeepToTheirGrid)
{
    // The due times in the table are multiples of 0.0625, the last constructor argument.
    NetRole role("KRT", 4.0, "", NetHost::GAME_LAN, true, 0.0625);
    struct Step { double dt; bool bTick; double next; };
    const Step steps[] = {
        {0.03125, true, 0.0625},  // the first frame always ticks
        {0.03125, true, 0.125},   // reaching the due time exactly
        {0.03125, false, 0.125},
        {0.0625, true, 0.1875},   // late by half a period: back on the grid
        {1.0, true, 1.1875},      // a delay of 16 periods: one tick, still on the grid
        {10.0, true, 11.21875},   // a pause beyond 100 periods: due one period after now
    };
    // Time accumulates over the steps: 0.03125, 0.0625, 0.09375, 0.15625, 1.15625 and 11.15625. At
    // 0.15625 the due time is 0.125, so the next one becomes 0.1875. At 1.15625 the next grid
    // point after now is 0.1875 + 16 × 0.0625 = 1.1875. At 11.15625 the grid is dropped and the
    // next tick is due at 11.15625 + 0.0625.
    int ticks = 0;
    for (const Step& s : steps) {
        advance(s.dt);
        role.tick(0.0, 0.0);
        ticks += s.bTick;
        EXPECT_EQ(role.bNetTick, s.bTick) << role.roleTime;
        EXPECT_DOUBLE_EQ(role.nextNetTick, s.next) << role.roleTime;
        EXPECT_EQ(role.netTickCount, ticks);
        // A tick must not leave its role current.
        EXPECT_EQ(theRole(), nullptr);
    }
}

TEST_F(NetRoleTest, QuitTexts)
{
    struct Case { int reason; const char* text; };
    // Only reasons 1 to 4 and 7 have their own text; 0, 5 and 6 all give the unknown-reason text.
    const Case cases[] = {
        {1, "User requested exit."},         {2, "Disconnected from server."},
        {3, "Game over."},                   {4, "Playback finished."},
        {5, "Quit for an unknown reason."},  {6, "Quit for an unknown reason."},
        {7, "Emergency exit requested."},    {0, "Quit for an unknown reason."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NetRole::getQuitReasonText(c.reason), c.text) << c.reason;
}

TEST_F(NetRoleTest, TheOverlayListsTheRoleAndItsCalls)
{
    // This ship and the server's twin of the pair give the two objects counted in the objectMap
    // heading.
    server->registerObject(new TestShip, 0);
    auto [a, b] = twins<TestShip>(40);
    as(*server, [&] { a->rpc_local_jolt(); });
    // The tick closes the network tick in which the jolt call was made, so the overlay reports it
    // among the previous tick's calls.
    server->tick(0.0, 0.0);
    auto lines = server->debugInfoLines();
    auto has = [&](const std::string& text) {
        for (const auto& [step, line] : lines)
            if (line == text)
                return true;
        return false;
    };
    EXPECT_TRUE(has("--- SERVER objectMap (2) ---"));
    EXPECT_TRUE(has("--- 0 NODES ---"));
    EXPECT_TRUE(has("1 x _7e572005")) << "the calls of the previous network tick";
    EXPECT_EQ(lines.front().second, "hostUID: 00000000");
}

TEST_F(NetRoleTest, ReleasingARoleDeletesTheObjectsItSpawnedWithoutAParent)
{
    auto* orphan = new TestShip;
    // A null owner means the pointer emptying sends no event; the pointer only serves to see that
    // the object is freed.
    ObjectPointer watch(nullptr);
    watch.set(orphan);
    client->registerObject(orphan, 77);
    // Destroying the client role frees the parentless object it holds, which empties the watching
    // pointer.
    client.reset();
    EXPECT_EQ(watch.get(), nullptr);
}

// ---------------------------------------------------------------- replicated tree operations

class ReplicatedTreeTest : public RolePair {
protected:
    void SetUp() override
    {
        RolePair::SetUp();
        // Each twin call gives one object per role under the same id, so rootS and rootC both have
        // id 1, the parents 10 and the children 11.
        auto roots = twins<RootObject>(1);
        rootS = roots.first;
        rootC = roots.second;
        std::tie(parentS, parentC) = twins<TestShip>(10);
        std::tie(childS, childC) = twins<TestShip>(11);
    }
    RootObject* rootS = nullptr;
    RootObject* rootC = nullptr;
    TestShip* parentS = nullptr;
    TestShip* parentC = nullptr;
    TestShip* childS = nullptr;
    TestShip* childC = nullptr;
};

TEST_F(ReplicatedTreeTest, AddAndRemoveChildRunHereAndOnEveryClient)
{
    // The call runs on the server at once, but the client's copy changes only once the packet is
    // delivered.
    as(*server, [&] { parentS->rpc_local_addChild(childS); });
    EXPECT_EQ(childS->parent, parentS);
    EXPECT_EQ(childC->parent, nullptr);
    deliver(*server, *client);
    EXPECT_EQ(childC->parent, parentC);
    as(*server, [&] { parentS->rpc_local_removeChild(childS); });
    deliver(*server, *client);
    EXPECT_EQ(childS->parent, nullptr);
    EXPECT_EQ(childC->parent, nullptr);
}

TEST_F(ReplicatedTreeTest, HooksAndStateNumbers)
{
    // Set on both machines beforehand to show that setStateValue changes the state number only,
    // while the hooks each run once on each side.
    parentS->stateGoto = parentC->stateGoto = 7;
    as(*server, [&] {
        parentS->rpc_netPostReplicate();
        parentS->rpc_local_onLoaded();
        parentS->rpc_local_setStateValue(5);
    });
    deliver(*server, *client);
    for (TestShip* s : {parentS, parentC}) {
        EXPECT_EQ(s->replicated, 1);
        EXPECT_EQ(s->loaded, 1);
        EXPECT_EQ(s->state, 5);
        EXPECT_EQ(s->stateGoto, 7) << "only the state number changes";
    }
}

TEST_F(ReplicatedTreeTest, ADelayedStateChangeTravelsAsASixteenBitDelay)
{
    as(*server, [&] { parentS->gotoState(3, 0.3); });
    deliver(*server, *client);
    // The delay travels as a 16-bit float, so the value both sides use is 0.3 after a round trip
    // through that format, which differs from 0.3.
    double travelled = Packet::halfToFloat(Packet::floatToHalf(0.3f));
    EXPECT_NE(travelled, 0.3);
    EXPECT_EQ(parentS->stateLeft, travelled);
    EXPECT_EQ(parentS->stateGoto, 3);
    EXPECT_EQ(parentC->stateGoto, 3);
    // The client takes the target state but waits instead of counting down, and its current state
    // is still 0.
    EXPECT_EQ(parentC->stateLeft, StateBase::CLIENT_STATE_WAIT);
    EXPECT_EQ(parentC->state, 0);
    // With a zero delay the state changes at once on both machines.
    as(*server, [&] { childS->gotoState(2, 0.0); });
    deliver(*server, *client);
    EXPECT_EQ(childS->state, 2);
    EXPECT_EQ(childC->state, 2);
}

TEST_F(ReplicatedTreeTest, DeletingTheChildrenLeavesEveryMachine)
{
    for (auto [p, c] : {std::pair{parentS, childS}, std::pair{parentC, childC}})
        p->addChild(c);
    ObjectPointer watchS(nullptr), watchC(nullptr);
    watchS.set(childS);
    watchC.set(childC);
    as(*server, [&] { parentS->rpc_local_deleteChildren(); });
    deliver(*server, *client);
    // The children leave both id maps as soon as the call is delivered.
    EXPECT_EQ(server->findObject(11), nullptr);
    EXPECT_EQ(client->findObject(11), nullptr);
    // Gone with the parents' next walk, never under an iteration's feet.
    as(*server, [&] { parentS->tick(0.0, 0.01); });
    as(*client, [&] { parentC->tick(0.0, 0.01); });
    // The objects themselves are freed only by their parents' next tick, so the watching pointers
    // empty only after it.
    EXPECT_EQ(watchS.get(), nullptr);
    EXPECT_EQ(watchC.get(), nullptr);
}

TEST_F(ReplicatedTreeTest, DestroyingARegisteredObjectGoesThroughTheNetwork)
{
    rootS->addChild(parentS);
    rootC->addChild(parentC);
    parentS->addChild(childS);
    parentC->addChild(childC);
    as(*server, [&] { parentS->destroy(); });
    deliver(*server, *client);
    for (NetRole* role : {server.get(), client.get()}) {
        EXPECT_EQ(role->findObject(10), nullptr);
        EXPECT_EQ(role->findObject(11), nullptr) << "its registered children leave with it";
    }
    EXPECT_TRUE(parentS->bRemoved);
    // A child removed with its parent has its id set to -1.
    EXPECT_EQ(childS->objectUID, -1);
    // A delete call of nothing does nothing.
    as(*server, [&] { rootS->rpc_local_netDelete(nullptr); });
    deliver(*server, *client);
    // Only the root is left in the server's map, so the delete of null removed nothing.
    EXPECT_EQ(server->objectMap.size(), 1u);
}

TEST_F(ReplicatedTreeTest, AClientMayNotMakeTheseCallsOutsideTheServersCalls)
{
    // Calling this on the client outside a call from the server ends the process with exit code
    // 255.
    EXPECT_EXIT(as(*client, [&] { parentC->rpc_local_addChild(childC); }), ::testing::ExitedWithCode(255),
                "Can't call '_7e572002::_02468b57' client-side.");
}

TEST_F(ReplicatedTreeTest, DeletingARegisteredObjectDirectlyIsFatal)
{
    // Plain delete of a registered object ends the process; such objects must leave through the
    // network delete.
    EXPECT_EXIT(as(*server, [&] { delete childS; }), ::testing::ExitedWithCode(255),
                "Deletion of registered object 11 is not allowed \\(use NETDELETE instead\\).");
}

TEST_F(ReplicatedTreeTest, TheRootListsTheNextObjectId)
{
    server->nextObjectUID = 321;
    std::unique_ptr<PropertyContainer> properties;
    // The caller owns the returned container, so it is held in a unique_ptr.
    as(*server, [&] { properties.reset(rootS->createProperties()); });
    std::string value;
    // Walks the container's children for the property that carries the role's next id, as text.
    for (BasicLink* c = properties->firstChild; c; c = c->nextSibling)
        if (auto* p = dynamic_cast<Property*>(c); p && p->name == "THEROLE->nextObjectUID")
            value = p->toString();
    EXPECT_EQ(value, "321");
}

TEST_F(ReplicatedTreeTest, ASeedCallGivesEveryMachineTheSameNumbers)
{
    as(*server, [&] { rootS->rpc_local_seedNetRandom(0xC0FFEE); });
    deliver(*server, *client);
    // Both roles are marked as running a call on every machine before drawing; after the shared
    // seed, the 100 pairs of draws must match.
    for (NetRole* role : {server.get(), client.get()})
        role->bExecutesOnServer = role->bExecutesOnClient = true;
    for (int i = 0; i < 100; ++i) {
        uint32_t s = 0, c = 0;
        as(*server, [&] { s = server->random.getI(1000); });
        as(*client, [&] { c = client->random.getI(1000); });
        ASSERT_EQ(s, c);
    }
}

// ---------------------------------------------------------------- scopes and the current role

TEST_F(NetRoleTest, ScopesLetReplicatedCodeSendFromOneSide)
{
    // ServerScope runs only on the server role and clears bExecutesOnClient while it lives; a
    // ClientScope there stays inactive. The client case mirrors this, and each flag is set again
    // once the scope is gone.
    server->bExecutesOnServer = server->bExecutesOnClient = true;
    client->bExecutesOnServer = client->bExecutesOnClient = true;
    as(*server, [&] {
        ServerScope scope;
        EXPECT_TRUE(scope.isActive());
        EXPECT_FALSE(server->bExecutesOnClient);
        ClientScope other;
        EXPECT_FALSE(other.isActive());
    });
    EXPECT_TRUE(server->bExecutesOnClient);
    as(*client, [&] {
        ClientScope scope;
        EXPECT_TRUE(scope.isActive());
        EXPECT_FALSE(client->bExecutesOnServer);
        ServerScope other;
        EXPECT_FALSE(other.isActive());
    });
    EXPECT_TRUE(client->bExecutesOnServer);
}

class RoleRecorder : public QelBase {
public:
    // Records which role is current while the dispatcher looks for a hit, and reports no hit.
    QelBase* findHit(int* count) override
    {
        seen = theRole();
        return nullptr;
    }
    NetRole* seen = nullptr;
};

TEST_F(NetRoleTest, TheMouseDispatchRunsWithItsRoleCurrent)
{
    RoleRecorder root;
    MouseDispatcher& dispatcher = *qel->pMouseDispatcher;
    // The dispatcher's pRole is made current during update and cleared afterwards.
    dispatcher.pRole.set(client.get());
    dispatcher.update(&root);
    EXPECT_EQ(root.seen, client.get());
    EXPECT_EQ(theRole(), nullptr);
    dispatcher.pRole.set(nullptr);
    // With no pRole, a role that was current beforehand is still not current after update.
    qel->pQelNetwork->THEROLE = server.get();
    dispatcher.update(&root);
    EXPECT_EQ(theRole(), nullptr) << "no role is left current";
}

}
