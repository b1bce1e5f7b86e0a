/*
 * Gives tests a local-game server and client role with a 1 ms tick and no role current between
 * steps; deliver copies the sender's bytes into a fresh network packet, which the receiver then
 * processes.
 */
#include "support/RolePair.h"
#include "engine/Packet.h"
#include "engine/Qel.h"
#include "net/QelNetwork.h"

void RolePair::SetUp()
{
    NetFixture::SetUp();
    server = std::make_unique<NetRole>("KRT", 4.0, "Host", NetHost::GAME_LOCAL, true, 0.001);
    client = std::make_unique<NetRole>("KRT", 4.0, "Pilot", NetHost::GAME_LOCAL, false, 0.001);
    qel->pQelNetwork->THEROLE = nullptr;
}

void RolePair::TearDown()
{
    client.reset();
    server.reset();
    NetFixture::TearDown();
}

void RolePair::as(NetRole& role, const std::function<void()>& code)
{
    qel->pQelNetwork->THEROLE = &role;
    code();
    qel->pQelNetwork->THEROLE = nullptr;
}

void RolePair::deliver(NetRole& from, NetRole& to)
{
    Packet message(Packet::PACKET_NETWORK, from.outgoingPacket.getLength());
    message.doBytes(const_cast<uint8_t*>(from.outgoingPacket.getData()), from.outgoingPacket.getLength());
    message.rewindToRead();
    // The buffer is cleared after its bytes are copied, so a second deliver does not send them
    // again.
    from.outgoingPacket.clear();
    as(to, [&] { to.processPacket(&message); });
}
