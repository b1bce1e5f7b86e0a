/*
 * Tests remote calls between a server role and a client role. The areas covered are where a call
 * runs and whether it is sent, which depends on the side and on the call already executing; the
 * exit on calls a client may not make; arguments of every kind; virtual dispatch; the property
 * description of arguments; class registration; and refusal of received calls that do not fit.
 * twins<Probe>() gives matching objects on both roles, use() picks the role that sends, and
 * deliver() moves the outgoing packet to the other role, returning a count equal to the calls sent
 * in each test. message() builds a received packet by hand so the reading side can be fed bad
 * input.
 */
#include "engine/PropertyContainer.h"
#include "engine/PropertyPointer.h"
#include "engine/RPC.h"
#include "engine/RuntimeClassManager.h"
#include "support/ProbeObjects.h"
#include "support/RoleFixture.h"
#include <cstring>
#include <gtest/gtest.h>

namespace {

class RPCTest : public RoleFixture {
protected:
    // A message of one RPC command with the class number given, the target's id
    // and whatever bytes follow, as the client receives it.
    std::unique_ptr<Packet> message(int classNumber, int targetId, const std::vector<uint8_t>& rest = {})
    {
        // Written in the order readCall reads: class number, target id, then the argument bytes;
        // rewindToRead turns the packet round for reading.
        auto p = std::make_unique<Packet>(Packet::PACKET_NETWORK, -1);
        p->doUInt(classNumber);
        p->doUInt(targetId);
        std::vector<uint8_t> bytes = rest;
        p->doBytes(bytes.data(), static_cast<int>(bytes.size()));
        p->rewindToRead();
        return p;
    }
    // The class number in a message is the record's index.
    int numberOf(const RuntimeClassRecord& record) { return record.index; }
    // The bytes doUInt writes for value, used to build pointer arguments by hand.
    std::vector<uint8_t> compact(int value)
    {
        Packet p(Packet::PACKET_NETWORK, 8);
        p.doUInt(value);
        return std::vector<uint8_t>(p.getData(), p.getData() + p.getLength());
    }
};

}

TEST_F(RPCTest, WhereACallIsSentAndRunDependsOnSideAndExecution)
{
    struct Case {
        const char* where;
        bool bServer;
        int insideFlags; // the flags of the call being executed, 0 outside any call
        int flags;
        bool bSent;
        bool bRun;
    };
    // Flags: 1 runs on the server, 2 runs on clients, 3 both, and 5 is the server call a client
    // may send. Each side runs a call only when its own bit is set. A server sends a clients call
    // unless it is already inside a call running on clients. A client sends only the flags 5 call,
    // and only from outside any call.
    const Case cases[] = {
        {"server, outside", true, 0, 3, true, true},
        {"server, outside", true, 0, 1, false, true},
        {"server, outside", true, 0, 2, true, false},
        {"server, outside", true, 0, 5, false, true},
        {"server, inside 3", true, 3, 3, false, true},
        {"server, inside 3", true, 3, 2, false, false},
        {"server, inside 5", true, 5, 3, true, true},
        {"server, inside 5", true, 5, 2, true, false},
        {"client, outside", false, 0, 2, false, true},
        {"client, outside", false, 0, 5, true, false},
        {"client, inside 3", false, 3, 3, false, true},
        {"client, inside 3", false, 3, 1, false, false},
        {"client, inside 3", false, 3, 5, false, false},
        {"client, inside 2", false, 2, 2, false, true},
    };
    auto [onServer, onClient] = twins<Probe>();
    for (const Case& c : cases) {
        NetRole& role = c.bServer ? *server : *client;
        Probe* probe = c.bServer ? onServer : onClient;
        use(role);
        // Puts the role inside a call with the case's flags by setting the executing bits
        // directly.
        role.bExecutesOnServer = c.insideFlags & RPC::RPC_RUNS_ON_SERVER;
        role.bExecutesOnClient = c.insideFlags & RPC::RPC_RUNS_ON_CLIENTS;
        int marksBefore = probe->marks;
        switch (c.flags) {
        case 1: RpcProbeMarkServer::send(probe); break;
        case 2: RpcProbeMarkClients::send(probe); break;
        case 3: RpcProbeMarkLocal::send(probe); break;
        default: RpcProbeMarkFromClient::send(probe); break;
        }
        std::string what = std::string(c.where) + ", flags " + std::to_string(c.flags);
        EXPECT_EQ(role.outgoingPacket.getLength() > 0, c.bSent) << what;
        EXPECT_EQ(probe->marks - marksBefore, c.bRun ? 1 : 0) << what;
        // After send the executing bits are back as they were.
        EXPECT_EQ(role.bExecutesOnServer, bool(c.insideFlags & 1)) << what;
        EXPECT_EQ(role.bExecutesOnClient, bool(c.insideFlags & 2)) << what;
        role.outgoingPacket.clear();
    }
}

TEST_F(RPCTest, AClientMayNotMakeAServerCallOutsideExecution)
{
    auto [onServer, onClient] = twins<Probe>();
    use(*client);
    // Outside any call a client may not send a server call that is not client-sendable; the
    // process exits with 255.
    EXPECT_EXIT(RpcProbeMarkLocal::send(onClient), testing::ExitedWithCode(255),
                "Can't call '_7e570001::_7e571013' client-side.");
    EXPECT_EXIT(RpcProbeMarkServer::send(onClient), testing::ExitedWithCode(255),
                "Can't call '_7e570001::_7e571011' client-side.");
}

TEST_F(RPCTest, ABothSidesCallRunsOnceOnEachMachine)
{
    auto [onServer, onClient] = twins<Probe>();
    use(*server);
    // 200000 is sent; the sender runs with the exact value, while the receiver gets 129984, the
    // value after encoding.
    RpcProbeHit::send(onServer, 12, 200000.0f);
    EXPECT_EQ(onServer->hits, 1);
    EXPECT_EQ(onServer->lastAngle, 200000.0f); // the sender runs the value it was given
    EXPECT_EQ(deliver(*server, *client), 1);
    EXPECT_EQ(onClient->hits, 1);
    EXPECT_EQ(onClient->lastDamage, 12);
    EXPECT_EQ(onClient->lastAngle, 129984.0f); // the receivers run it as decoded
    // Delivery does not come back to the server.
    EXPECT_EQ(onServer->hits, 1);
}

TEST_F(RPCTest, NestedCallsAreNotSentAgainAndTheFlagsComeBack)
{
    auto [onServer, onClient] = twins<Probe>();
    use(*server);
    // The nested call runs inside the outer one with both executing bits set and is not sent
    // again; afterwards both bits are clear.
    RpcProbeNest::send(onServer);
    EXPECT_EQ(onServer->marks, 1);
    EXPECT_TRUE(onServer->bNestedOnServer);
    EXPECT_TRUE(onServer->bNestedOnClient);
    EXPECT_FALSE(server->bExecutesOnServer);
    EXPECT_FALSE(server->bExecutesOnClient);
    // Only the outer call travels; the client makes the nested one itself.
    EXPECT_EQ(deliver(*server, *client), 1);
    EXPECT_EQ(onClient->marks, 1);
    EXPECT_FALSE(client->bExecutesOnServer);
    EXPECT_FALSE(client->bExecutesOnClient);
}

TEST_F(RPCTest, AClientsCallRunsOnTheServerOnly)
{
    auto [onServer, onClient] = twins<Probe>();
    use(*client);
    // Not run on the client that sends it; only the server runs it once delivered.
    RpcProbeMarkFromClient::send(onClient);
    EXPECT_EQ(onClient->marks, 0);
    EXPECT_EQ(deliver(*client, *server), 1);
    EXPECT_EQ(onServer->marks, 1);
}

TEST_F(RPCTest, ACallForAVirtualMethodRunsTheTargetsOverride)
{
    ProbeChild* onServer = make<ProbeChild>(server.get());
    // Cleared so that the packet delivered below holds only the call.
    server->outgoingPacket.clear();
    ProbeChild* onClient = make<ProbeChild>(client.get(), onServer->objectUID);
    use(*server);
    RpcProbeHit::send(onServer, 3, 0.5f);
    deliver(*server, *client);
    // The call for the base method reaches the override on both sides, and the client's base hit
    // count rises too.
    EXPECT_EQ(onServer->childHits, 1);
    EXPECT_EQ(onClient->childHits, 1);
    EXPECT_EQ(onClient->hits, 1);

    // The override's own call class is registered and runs when received,
    // although nobody sends it.
    const RuntimeClassRecord* record = RuntimeClassManager::getInstance().findByName("_7e571002");
    // The override's call class derives from RPC directly.
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record, &RpcProbeChildHit::classRecord);
    EXPECT_EQ(record->parent, &RPC::classRecord);
    // Fed by hand with the override's class number, it runs on the client copy and sets damage 5
    // and angle 1.0.
    auto p = message(numberOf(*record), onClient->objectUID, {0x05, 0x00, 0x3C});
    use(*client);
    auto call = RPC::readCall(p.get());
    ASSERT_NE(call, nullptr);
    call->executeLocally();
    EXPECT_EQ(onClient->childHits, 2);
    EXPECT_EQ(onClient->lastDamage, 5);
    EXPECT_EQ(onClient->lastAngle, 1.0f);
}

TEST_F(RPCTest, DirectAndInPlaceCallsCarryTheirArguments)
{
    auto [a, aTwin] = twins<Probe>();
    auto [b, bTwin] = twins<Probe>();
    use(*server);
    RpcProbeFollow::send(a, b);
    RpcProbeSetLabel::send(a, std::string("Pilot"));
    RpcProbeLabel::send(b, "clients only");
    // A clients-only label, so b on the server keeps an empty label.
    EXPECT_EQ(a->followed, b);
    EXPECT_EQ(a->label, "in place: Pilot");
    EXPECT_EQ(b->label, "");
    // Three calls delivered, one per send.
    EXPECT_EQ(deliver(*server, *client), 3);
    EXPECT_EQ(aTwin->followed, bTwin);
    EXPECT_EQ(aTwin->label, "in place: Pilot");
    EXPECT_EQ(bTwin->label, "clients only");
}

TEST_F(RPCTest, EveryArgumentKindTravels)
{
    auto [a, aTwin] = twins<Probe>();
    use(*server);
    RpcProbeAll::send(a, a, -2.5f, Vector3{1.0f, 2.0f, 3.0f}, -70000, true, 0.1, "text", 0xFF336699u,
                      uint8_t{200});
    // The sender already sees the vector's z as 0 and the double at float precision.
    EXPECT_EQ(a->all.v.z, 0.0f);
    EXPECT_EQ(a->all.d, static_cast<double>(0.1f));
    deliver(*server, *client);
    const Probe::All& got = aTwin->all;
    EXPECT_EQ(got.other, aTwin);
    EXPECT_EQ(got.f, -2.5f);
    EXPECT_EQ(got.v.x, 1.0f);
    EXPECT_EQ(got.v.y, 2.0f);
    EXPECT_EQ(got.v.z, 0.0f);
    EXPECT_EQ(got.i, -70000);
    EXPECT_TRUE(got.b);
    // The double arrives at half precision: the expected value is 0.1f passed through floatToHalf
    // and back.
    EXPECT_FLOAT_EQ(static_cast<float>(got.d), Packet::halfToFloat(Packet::floatToHalf(0.1f)));
    EXPECT_EQ(got.s, "text");
    EXPECT_EQ(got.w, 0xFF336699u);
    EXPECT_EQ(got.c, 200);
}

TEST_F(RPCTest, TheArgumentsDescribeThemselvesAsTheyTravel)
{
    auto [a, aTwin] = twins<Probe>();
    RpcProbeAll call;
    call.target = a;
    // Assigned directly, without a send, so only the argument description is exercised.
    call.arguments = {a, 1.5f, Vector3{3.0f, 4.0f, 0.0f}, 7, true, 2.0, "x", 0x01020304u, uint8_t{9}};
    PropertyContainer properties("RpcProbeAll", 0);
    call.addPropertiesTo(&properties);
    std::vector<const RuntimeClassRecord*> kinds;
    // One unnamed property per argument, in argument order, with a class matching its type; the
    // vector is described by a container.
    for (BasicLink* c = properties.firstChild; c; c = c->nextSibling) {
        kinds.push_back(c->getClass());
        EXPECT_EQ(static_cast<Property*>(c)->name, "");
    }
    std::vector<const char*> expected = {"PropertyPointer", "PropertyFloat",   "PropertyContainer",
                                         "PropertyInt",     "PropertyBool",    "PropertyDouble",
                                         "PropertyUString", "PropertyDWORD",   "PropertyBYTE"};
    ASSERT_EQ(kinds.size(), expected.size());
    for (size_t i = 0; i < kinds.size(); ++i)
        EXPECT_STREQ(kinds[i]->name, expected[i]);
    // The pointer property carries the class of the object pointed at.
    EXPECT_EQ(static_cast<PropertyPointer*>(properties.firstChild)->pClass, &Probe::classRecord);

    // The property list moves the same bytes as the call's own data.
    use(*server);
    Packet direct(Packet::PACKET_NETWORK, -1), described(Packet::PACKET_NETWORK, -1);
    // The described packet writes the target with doPointer2 and then the properties; it must
    // match the call's own serialization byte for byte.
    call.serialize(&direct);
    described.doPointer2(call.target);
    properties.serialize(&described);
    ASSERT_EQ(direct.getLength(), described.getLength());
    EXPECT_EQ(std::memcmp(direct.getData(), described.getData(), static_cast<size_t>(direct.getLength())), 0);

    // A call without arguments adds no properties.
    RpcProbeMarkLocal none;
    PropertyContainer empty("none", 0);
    none.addPropertiesTo(&empty);
    EXPECT_EQ(empty.firstChild, nullptr);
}

TEST_F(RPCTest, CallClassesAreRegisteredUnderTheirHexNames)
{
    // The class name is the id written in hex after an underscore.
    EXPECT_STREQ(RpcProbeHit::classRecord.name, "_7e571001");
    EXPECT_EQ(RpcProbeHit::classRecord.id, 0x7e571001u);
    RpcProbeLabel label;
    EXPECT_EQ(label.getClass(), &RpcProbeLabel::classRecord);
    EXPECT_FALSE(label.bRunsOnServer);
    EXPECT_TRUE(label.bRunsOnClients);
    EXPECT_FALSE(label.bClientMaySend);
    RpcProbeMarkFromClient input;
    EXPECT_TRUE(input.bRunsOnServer && !input.bRunsOnClients && input.bClientMaySend);
    // The base RPC class has a factory, and its call has no flag set; a created argument call
    // starts with default arguments and no target.
    std::unique_ptr<RPC> plain(RPC::classRecord.createCall());
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->bRunsOnServer || plain->bRunsOnClients || plain->bClientMaySend);
    std::unique_ptr<RPC> made(RpcProbeAll::classRecord.createCall());
    EXPECT_EQ(static_cast<RpcProbeAll::RemoteCall*>(made.get())->arguments, RpcProbeAll::Arguments{});
    EXPECT_EQ(made->target, nullptr);
}

TEST_F(RPCTest, ReceivedCallsThatDoNotFitAreRefused)
{
    auto [probe, probeTwin] = twins<Probe>();
    Stranger* stranger = make<Stranger>(client.get());
    use(*client);
    int hit = numberOf(RpcProbeHit::classRecord);
    int follow = numberOf(RpcProbeFollow::classRecord);
    int id = probeTwin->objectUID;
    struct Case {
        const char* what;
        std::unique_ptr<Packet> p;
    };
    // Each must be refused with nullptr and leave the packet in error. The cases are bad class
    // numbers, classes that are not calls or have no factory, missing, unknown or wrong-class
    // targets, short arguments, and pointers to the wrong class or to no object.
    Case cases[] = {
        {"class number beyond the table", message(100000, id)},
        {"an object class", message(numberOf(Probe::classRecord), id)},
        {"a class without factory", message(numberOf(Property::classRecord), id)},
        {"no target", message(hit, 0, {0x05, 0x00, 0x3C})},
        {"unknown target", message(hit, 999999, {0x05, 0x00, 0x3C})},
        {"target of another class", message(hit, stranger->objectUID, {0x05, 0x00, 0x3C})},
        {"arguments cut short", message(hit, id, {0x05})},
        {"pointer to another class", message(follow, id, compact(stranger->objectUID))},
        {"pointer to nobody", message(follow, id, compact(999999))},
    };
    for (Case& c : cases) {
        EXPECT_EQ(RPC::readCall(c.p.get()), nullptr) << c.what;
        EXPECT_TRUE(c.p->hasError()) << c.what;
    }
    // None of the refused calls ran.
    EXPECT_EQ(probeTwin->hits, 0);
    EXPECT_EQ(probeTwin->followed, nullptr);

    // A single zero byte as the follow argument is accepted without error.
    auto fine = message(follow, id, {0x00});
    auto call = RPC::readCall(fine.get());
    ASSERT_NE(call, nullptr);
    EXPECT_FALSE(fine->hasError());
}
