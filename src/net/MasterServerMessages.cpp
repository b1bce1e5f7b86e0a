/*
 * Encodes and decodes the master-server datagrams with one function per layout. Each function
 * works through the Packet's own direction flag, so the same code writes and reads. Outgoing
 * messages begin with writeTag and then writeKind. readReply reads the kind, fills a fresh Reply
 * through serializeReply, and then checks the packet's error state and, for a match, the peer
 * address. The remaining helpers check where a datagram came from and bound the registration
 * period.
 */
#include "net/MasterServerMessages.h"
#include "engine/Packet.h"
#include <algorithm>
#include <cmath>

void MasterServerMessages::writeTag(Packet& packet)
{
    uint32_t tag = SPECIAL_PACKET_TAG;
    packet.doInt32(tag);
}

bool MasterServerMessages::readTag(Packet& packet)
{
    uint32_t tag = 0;
    packet.doInt32(tag);
    return !packet.hasError() && tag == SPECIAL_PACKET_TAG;
}

void MasterServerMessages::writeKind(Packet& packet, int kind) { packet.doInt(kind); }

int MasterServerMessages::readKind(Packet& packet)
{
    int kind = -1;
    packet.doInt(kind);
    return packet.hasError() ? -1 : kind;
}

void MasterServerMessages::serializeHeartbeat(Packet& packet, Heartbeat& heartbeat)
{
    // The four flags share one byte, bits 0 to 3, and each doBit below moves one bit of it; on
    // reading, the byte is filled bit by bit and unpacked only after the last field.
    uint8_t bits = static_cast<uint8_t>((heartbeat.bServerRunning ? 1 : 0) | (heartbeat.bReplyRequested ? 2 : 0) |
                                        (heartbeat.bDoNotMatch ? 4 : 0) | (heartbeat.bFriendsGame ? 8 : 0));
    // Clamping keeps an out-of-range language from wrapping: -3 is sent as 0 and 300 as 255.
    uint8_t language = static_cast<uint8_t>(std::clamp(heartbeat.language, 0, 255));
    // Only the writer emits tag and kind; a reader has already passed both through readTag and
    // readKind.
    if (packet.bWriting) {
        writeTag(packet);
        writeKind(packet, KIND_HEARTBEAT);
    }
    packet.doInt32(heartbeat.sessionId);
    packet.doBit(0, bits);
    packet.doBit(1, bits);
    packet.doBit(2, bits);
    packet.doBytes(&language, 1);
    packet.doUString(heartbeat.productCode, PRODUCT_CODE_BOUND);
    packet.doDouble32(heartbeat.version);
    packet.doBit(3, bits);
    packet.doVector16(heartbeat.location);
    packet.doInt(heartbeat.settingsValue);
    packet.doInt(heartbeat.players);
    packet.doInt(heartbeat.maxPlayers);
    packet.doUString(heartbeat.settingsText, SETTINGS_TEXT_BOUND);
    if (!packet.bWriting) {
        heartbeat.bServerRunning = bits & 1;
        heartbeat.bReplyRequested = bits & 2;
        heartbeat.bDoNotMatch = bits & 4;
        heartbeat.bFriendsGame = bits & 8;
        heartbeat.language = language;
    }
}

void MasterServerMessages::writeUnregister(Packet& packet)
{
    writeTag(packet);
    writeKind(packet, KIND_UNREGISTER);
}

void MasterServerMessages::writeProbe(Packet& packet) { writeTag(packet); }

void MasterServerMessages::serializeReply(Packet& packet, Reply& reply)
{
    switch (reply.kind) {
    case KIND_ERROR:
        packet.doUString(reply.errorText);
        break;
    case KIND_REGISTERED:
        packet.doDouble32(reply.heartbeatPeriod);
        break;
    case KIND_MATCH: {
        uint8_t host = reply.bHost ? 1 : 0;
        packet.doBit(0, host);
        // On reading this takes the received bit; on writing it stores the same value back.
        reply.bHost = host != 0;
        packet.doNetAddress(reply.peer);
        packet.doVector16(reply.location);
        break;
    }
    default:
        break;
    }
}

bool MasterServerMessages::readReply(Packet& packet, Reply& reply)
{
    // Starting from a default Reply means no field of an earlier reply of another kind carries
    // over.
    reply = Reply();
    reply.kind = readKind(packet);
    if (reply.kind < 0)
        return false;
    serializeReply(packet, reply);
    if (packet.hasError())
        return false;
    if (reply.kind == KIND_MATCH && !isValidPeer(reply.peer))
        return false;
    return true;
}

void MasterServerMessages::writeReply(Packet& packet, Reply& reply)
{
    writeKind(packet, reply.kind);
    serializeReply(packet, reply);
}

bool MasterServerMessages::isValidPeer(const NetAddress& address)
{
    return address.getIP() != 0 && address.getIP() != 0xFFFFFFFFu && address.getPort() != 0;
}

bool MasterServerMessages::isFromMaster(const NetAddress& source, const NetAddress& master)
{
    return source.getIP() == master.getIP() && source.getPort() == master.getPort();
}

double MasterServerMessages::usablePeriod(double period)
{
    // A non-finite period, NaN or infinity, falls back to the unregistered 600 s; 0.2 becomes 1.0
    // and 30 stays 30.
    return std::isfinite(period) ? std::max(period, MIN_HEARTBEAT_PERIOD) : HEARTBEAT_PERIOD_UNREGISTERED;
}
