// Fuzz target for every reader of outside data in packets. Built twice: into
// the fuzzer with the sanitizers (KRT_FUZZ in the top CMakeLists.txt), and into
// the unit tests, where the seed corpus is replayed through it.
//
// Input: byte 0 picks the reader, byte 1 is the number n of operation bytes
// that follow, the rest is the received data.
#include "engine/Packet.h"
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void require(bool ok)
{
    if (!ok)
        std::abort();
}

// Reads one field of the kind the operation byte picks; whatever was read is
// written again into the echo packet, which must then read back the same.
void readField(Packet& in, Packet& echo, uint8_t op)
{
    switch (op % 12) {
    case 0: { int v = 0; in.doUInt(v); require(v >= 0); echo.doUInt(v); break; }
    case 1: { int v = 0; in.doInt(v); require(v != INT32_MIN); echo.doInt(v); break; }
    case 2: { int32_t v = 0; in.doInt32(v); echo.doInt32(v); break; }
    case 3: { uint8_t b = 0; in.doBit(op / 12 % 8, b); echo.doBit(op / 12 % 8, b); break; }
    case 4: { bool b = false; in.doBool(b); echo.doBool(b); break; }
    case 5: { float f = 0; in.doFloat16(f); require(std::isfinite(f)); echo.doFloat16(f); break; }
    case 6: { Vector3 v; in.doVector2D16(v); require(v.z == 0.0f); echo.doVector2D16(v); break; }
    case 7: { double d = 0; in.doDouble32(d); require(std::isfinite(d)); echo.doDouble32(d); break; }
    case 8: { double d = 0; in.doDouble16(d); echo.doDouble16(d); break; }
    case 9: { NetAddress a; in.doNetAddress(a); echo.doNetAddress(a); break; }
    case 10: {
        std::string t;
        in.doUString(t, op / 12 < 10 ? op / 12 : -1);
        require(t.size() < Packet::BUFFERSIZE && t.find('\0') == std::string::npos);
        echo.doUString(t);
        break;
    }
    default: { uint8_t raw[21]; int n = op / 12; in.doBytes(raw, n); echo.doBytes(raw, n); break; }
    }
}

void fuzzPacketReader(const uint8_t* ops, int opCount, const uint8_t* data, int size)
{
    Packet in(Packet::PACKET_NETWORK, size);
    in.doBytes(const_cast<uint8_t*>(data), size);
    in.rewindToRead();
    // Whatever is read back out takes no more room than it did coming in.
    int room = 2 * size + 64;
    Packet echo(Packet::PACKET_NETWORK, room);
    Packet again(Packet::PACKET_NETWORK, room);
    for (int i = 0; i < opCount; ++i) {
        if (ops[i] == 0xFF) {
            // Splitting, joining and appending take the rest of the data apart.
            int n = ops[(i + 1) % opCount];
            auto part = in.extract(n);
            require(part->getLength() == (in.hasError() ? 0 : n));
            auto joined = part->concatenate(in, 0, in.getLength());
            part->appendTo(again);
            require(joined->getLength() <= joined->getCapacity());
            continue;
        }
        readField(in, echo, ops[i]);
        require(in.remaining() >= 0 && in.remaining() <= in.getLength());
    }
    if (in.hasError())
        return;
    // What was read and written again reads back the same way.
    echo.rewindToRead();
    require(!echo.hasError());
    Packet replay(Packet::PACKET_NETWORK, room);
    for (int i = 0; i < opCount; ++i)
        if (ops[i] != 0xFF)
            readField(echo, replay, ops[i]);
    require(!echo.hasError() && echo.remaining() == 0);
    require(echo.getLength() == replay.getLength());
    require(std::memcmp(echo.getData(), replay.getData(), static_cast<size_t>(echo.getLength())) == 0);
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2 || size > 1 << 16)
        return 0;
    int opCount = std::min<int>(data[1], static_cast<int>(size) - 2);
    const uint8_t* ops = data + 2;
    const uint8_t* body = ops + opCount;
    int bodySize = static_cast<int>(size) - 2 - opCount;
    switch (data[0] % 2) {
    case 0: fuzzPacketReader(ops, opCount, body, bodySize); break;
    default: break;
    }
    return 0;
}
