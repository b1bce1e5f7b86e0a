// Fuzz target for datagrams that reach the match-making context from outside:
// replies of the master server, and heartbeats as the test's stand-in master
// server reads them. Byte 0 picks the reader. Built into the unit tests, where
// the seed corpus is replayed through it, and into the fuzzer
// (KRT_FUZZ_MASTER_REPLY).
#include "engine/Packet.h"
#include "net/MasterServerMessages.h"
#include <cmath>
#include <cstdlib>

namespace {
void require(bool ok)
{
    if (!ok)
        std::abort();
}
}

int fuzzMasterReply(const uint8_t* data, size_t size)
{
    if (size < 1 || size > 4096)
        return 0;
    int length = static_cast<int>(size) - 1;
    Packet packet(Packet::PACKET_NETWORK, length);
    packet.doBytes(const_cast<uint8_t*>(data + 1), length);
    packet.rewindToRead();
    if (data[0] % 2 == 0) {
        MasterServerMessages::Reply reply;
        if (MasterServerMessages::readReply(packet, reply)) {
            require(reply.kind >= 0);
            require(std::isfinite(reply.heartbeatPeriod));
            require(MasterServerMessages::usablePeriod(reply.heartbeatPeriod) >= MasterServerMessages::MIN_HEARTBEAT_PERIOD);
            if (reply.kind == MasterServerMessages::KIND_MATCH)
                require(MasterServerMessages::isValidPeer(reply.peer));
        }
        return 0;
    }
    if (MasterServerMessages::readTag(packet) && MasterServerMessages::readKind(packet) == MasterServerMessages::KIND_HEARTBEAT) {
        MasterServerMessages::Heartbeat heartbeat;
        MasterServerMessages::serializeHeartbeat(packet, heartbeat);
        if (!packet.hasError())
            require(heartbeat.productCode.size() <= MasterServerMessages::PRODUCT_CODE_BOUND &&
                    heartbeat.settingsText.size() <= MasterServerMessages::SETTINGS_TEXT_BOUND);
    }
    return 0;
}

#ifdef KRT_FUZZ_MASTER_REPLY
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return fuzzMasterReply(data, size); }
#endif
