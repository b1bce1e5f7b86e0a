/*
 * Tests of Packet, whose do* methods write a value while bWriting is set and read it back into the
 * same variable after rewindToRead, so one serialise function serves both directions. Golden bytes
 * fix the wire format: 7-bit groups for unsigned integers, a sign bit in the first byte of signed
 * ones, 16-bit floats and bits packed into shared bytes. On reading, bad or short input sets an
 * error that sticks and turns every later read into zero. Writes stop at the capacity, and
 * extract, concatenate and appendTo split and join packets.
 */
#include "engine/Packet.h"
#include <cmath>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

Bytes written(const Packet& p) { return Bytes(p.getData(), p.getData() + p.getLength()); }

// A reading packet over the given bytes.
std::unique_ptr<Packet> readerOf(const Bytes& bytes, int flags = Packet::PACKET_NETWORK)
{
    // The capacity is exactly the byte count; the bytes are copied because doBytes takes a
    // writable buffer.
    auto p = std::make_unique<Packet>(flags, static_cast<int>(bytes.size()));
    Bytes copy = bytes;
    p->doBytes(copy.data(), static_cast<int>(copy.size()));
    p->rewindToRead();
    return p;
}

// Writes a value with op, rewinds and reads it back with the same op, checking that all written
// bytes were consumed.
template <class T, class Op> T roundTrip(T value, Op op)
{
    Packet p(Packet::PACKET_NETWORK, -1);
    std::invoke(op, p, value);
    p.rewindToRead();
    T back{};
    std::invoke(op, p, back);
    EXPECT_FALSE(p.hasError());
    EXPECT_EQ(p.remaining(), 0);
    return back;
}

struct GoldenCase {
    const char* what;
    std::function<void(Packet&)> write;
    Bytes bytes;
};

void uintOf(Packet& p, int v) { p.doUInt(v); }
void intOf(Packet& p, int v) { p.doInt(v); }
void float16Of(Packet& p, float v) { p.doFloat16(v); }
void doText(Packet& p, std::string& t) { p.doUString(t); }

}

TEST(Packet, EncodingsMatchTheGoldenBytes)
{
    // Unsigned values use 7 bits per byte, low group first, with bit 7 marking that more follow:
    // 300 gives 0x2C | 0x80 = 0xAC, then 300 >> 7 = 2. Signed values keep 6 magnitude bits in the
    // first byte, with 0x40 as the sign: -1 gives 0x41, and -64 gives 0x80 | 0x40 | 0 followed by
    // 64 >> 6 = 1.
    const GoldenCase cases[] = {
        {"uint 0", [](Packet& p) { uintOf(p, 0); }, {0x00}},
        {"uint 127", [](Packet& p) { uintOf(p, 127); }, {0x7F}},
        {"uint 128", [](Packet& p) { uintOf(p, 128); }, {0x80, 0x01}},
        {"uint 300", [](Packet& p) { uintOf(p, 300); }, {0xAC, 0x02}},
        {"uint 16383", [](Packet& p) { uintOf(p, 16383); }, {0xFF, 0x7F}},
        {"uint 16384", [](Packet& p) { uintOf(p, 16384); }, {0x80, 0x80, 0x01}},
        {"uint max", [](Packet& p) { uintOf(p, 2147483647); }, {0xFF, 0xFF, 0xFF, 0xFF, 0x07}},
        {"int 0", [](Packet& p) { intOf(p, 0); }, {0x00}},
        {"int 63", [](Packet& p) { intOf(p, 63); }, {0x3F}},
        {"int -1", [](Packet& p) { intOf(p, -1); }, {0x41}},
        {"int -63", [](Packet& p) { intOf(p, -63); }, {0x7F}},
        {"int -64", [](Packet& p) { intOf(p, -64); }, {0xC0, 0x01}},
        {"int 64", [](Packet& p) { intOf(p, 64); }, {0x80, 0x01}},
        {"int max", [](Packet& p) { intOf(p, 2147483647); }, {0xBF, 0xFF, 0xFF, 0xFF, 0x0F}},
        {"int -max", [](Packet& p) { intOf(p, -2147483647); }, {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}},
        {"float16 1.0", [](Packet& p) { float16Of(p, 1.0f); }, {0x00, 0x3C}},
        {"float16 -2.5", [](Packet& p) { float16Of(p, -2.5f); }, {0x00, 0xC1}},
        {"float16 -0.0", [](Packet& p) { float16Of(p, -0.0f); }, {0x00, 0x00}},
        {"float16 200000", [](Packet& p) { float16Of(p, 200000.0f); }, {0xEF, 0x7F}},
        {"float16 0.00001", [](Packet& p) { float16Of(p, 0.00001f); }, {0x10, 0x00}},
        {"float16 NaN", [](Packet& p) { float16Of(p, NAN); }, {0x00, 0x00}},
        {"int32", [](Packet& p) { int32_t v = 0x12345678; p.doInt32(v); }, {0x78, 0x56, 0x34, 0x12}},
        {"double32 1.5", [](Packet& p) { double v = 1.5; p.doDouble32(v); }, {0x00, 0x00, 0xC0, 0x3F}},
        {"double16 1.0", [](Packet& p) { double v = 1.0; p.doDouble16(v); }, {0x00, 0x3C}},
        {"vector16", [](Packet& p) { Vector3 v{1.0f, -2.5f, 1.0f}; p.doVector16(v); },
         {0x00, 0x3C, 0x00, 0xC1, 0x00, 0x3C}},
        {"vector2D16", [](Packet& p) { Vector3 v{1.0f, -2.5f, 7.0f}; p.doVector2D16(v); }, {0x00, 0x3C, 0x00, 0xC1}},
        {"address", [](Packet& p) { auto a = NetAddress::fromIpAndPort(0x7F000001, 23016); p.doNetAddress(a); },
         {0x01, 0x00, 0x00, 0x7F, 0xE8, 0x59}},
        {"text", [](Packet& p) { std::string t = "AB"; p.doUString(t); }, {0x02, 0x41 ^ 0xA7, 0x42 ^ 0xA7}},
        {"empty text", [](Packet& p) { std::string t; p.doUString(t); }, {0x00}},
        {"nine bools",
         [](Packet& p) {
             // Bits fill one byte from bit 0 upward: bits 0, 2 and 7 give 0x85, and the ninth bit
             // starts a new byte.
             for (bool b : {true, false, true, false, false, false, false, true, true})
                 p.doBool(b);
         },
         {0x85, 0x01}},
        {"bit, integer, bit",
         [](Packet& p) {
             // The first bit reserves a byte, the integer goes into the next one, and the second
             // bit returns to the reserved byte as bit 1, giving 0x03.
             bool on = true;
             p.doBool(on);
             uintOf(p, 5);
             p.doBool(on);
         },
         {0x03, 0x05}},
        {"bit 6 of a byte", [](Packet& p) { uint8_t b = 0x40; p.doBit(6, b); }, {0x01}},
        {"header",
         [](Packet& p) {
             // The header is the sequence as an unsigned integer, followed by the flag as a bit.
             p.sequence = 300;
             p.bHeaderFlag = true;
             p.doHeader();
         },
         {0xAC, 0x02, 0x01}},
    };
    for (const auto& c : cases) {
        Packet p(Packet::PACKET_NETWORK, -1);
        c.write(p);
        EXPECT_FALSE(p.hasError()) << c.what;
        EXPECT_EQ(written(p), c.bytes) << c.what;
    }
}

TEST(Packet, Float16ReadsBackTruncatedAndClamped)
{
    struct Case { float in; float out; };
    const Case cases[] = {
        {1.0f, 1.0f},
        {-2.5f, -2.5f},
        {200000.0f, 129984.0f},
        {-200000.0f, -129984.0f},
        {130000.0f, 129984.0f},
        {0.00001f, 3.0994415e-05f},
        {1e-30f, 3.0994415e-05f},
        {-0.0f, 0.0f},
        {1234.5678f, 1234.0f},
        {INFINITY, 129984.0f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(roundTrip(c.in, &Packet::doFloat16), c.out) << c.in;
    EXPECT_FALSE(std::signbit(roundTrip(-0.0f, &Packet::doFloat16)));
    EXPECT_NEAR(roundTrip(0.00001f, &Packet::doFloat16), 0.000031f, 0.0000002f);
}

TEST(Packet, Float16WordsAreNeverZeroForNonZeroValues)
{
    // No nonzero value is written as the zero word, and no word decodes to an infinity or NaN.
    for (float v : {0.000031f, -0.000031f, 3.1e-5f, 65535.0f, -129999.0f})
        EXPECT_NE(Packet::floatToHalf(v), 0) << v;
    for (uint32_t w = 1; w < 0x10000; ++w)
        EXPECT_TRUE(std::isfinite(Packet::halfToFloat(static_cast<uint16_t>(w)))) << w;
}

TEST(Packet, EveryKindRoundTrips)
{
    // Values on both sides of each 7-bit group boundary: 127/128, 16383/16384 and so on.
    for (int v : {0, 1, 127, 128, 300, 16383, 16384, 2097151, 2097152, 268435455, 268435456, 2147483647})
        EXPECT_EQ(roundTrip(v, &Packet::doUInt), v);
    // Signed boundaries fall at 6 bits, then at 13 bits (8191 and -8192).
    for (int v : {0, 1, -1, 63, -63, 64, -64, 8191, -8192, 1 << 20, -(1 << 27), 2147483647, -2147483647})
        EXPECT_EQ(roundTrip(v, &Packet::doInt), v);
    for (int32_t v : {0, -1, 0x12345678, INT32_MIN})
        EXPECT_EQ(roundTrip(v, static_cast<void (Packet::*)(int32_t&)>(&Packet::doInt32)), v);
    for (bool v : {false, true})
        EXPECT_EQ(roundTrip(v, &Packet::doBool), v);
    for (double v : {0.0, 1.5, -123.25, 1e20})
        EXPECT_EQ(roundTrip(v, &Packet::doDouble32), static_cast<double>(static_cast<float>(v)));
    for (double v : {0.0, 0.3, -7.75})
        EXPECT_EQ(roundTrip(v, &Packet::doDouble16),
                  Packet::halfToFloat(Packet::floatToHalf(static_cast<float>(v))));
    for (const char* t : {"", "Pilot", "a longer text with spaces and \xE9 accents"})
        EXPECT_EQ(roundTrip(std::string(t), doText), t);

    auto address = NetAddress::fromIpAndPort(0xC0A80117, 65535);
    EXPECT_TRUE(roundTrip(address, &Packet::doNetAddress).equals(address));
    EXPECT_EQ(roundTrip(address, &Packet::doNetAddress).toString(), "192.168.1.23:65535");

    Vector3 v16 = roundTrip(Vector3{1.0f, -2.5f, 3.0f}, &Packet::doVector16);
    EXPECT_EQ(v16.x, 1.0f);
    EXPECT_EQ(v16.y, -2.5f);
    EXPECT_EQ(v16.z, 3.0f);
}

TEST(Packet, MixedFieldsRoundTripThroughOneSerialiseFunction)
{
    struct State {
        int id = 0, count = 0;
        bool bAlive = false, bFiring = false;
        uint8_t bits = 0;
        float heading = 0.0f;
        std::string name;
        uint8_t raw[3] = {};

        void serialize(Packet& p)
        {
            p.doUInt(id);
            p.doBool(bAlive);
            p.doInt(count);
            p.doBit(3, bits);
            // Only bits 3 and 7 of 0x88 are transferred, so the reader's 0x01 becomes 0x89.
            p.doBit(7, bits);
            p.doFloat16(heading);
            p.doBool(bFiring);
            p.doUString(name);
            p.doBytes(raw, 3);
        }
    };
    State out{42, -5, true, false, 0x88, 90.0f, "Pilot", {1, 2, 3}};
    Packet p(Packet::PACKET_NETWORK, -1);
    out.serialize(p);
    int size = p.getLength();
    p.rewindToRead();
    EXPECT_EQ(p.remaining(), size);
    State in;
    in.bits = 0x01; // bits not serialised are left alone
    in.serialize(p);
    EXPECT_FALSE(p.hasError());
    EXPECT_EQ(p.remaining(), 0);
    EXPECT_EQ(in.id, 42);
    EXPECT_EQ(in.count, -5);
    EXPECT_TRUE(in.bAlive);
    EXPECT_FALSE(in.bFiring);
    EXPECT_EQ(in.bits, 0x89);
    EXPECT_EQ(in.heading, 90.0f);
    EXPECT_EQ(in.name, "Pilot");
    EXPECT_EQ(in.raw[2], 3);
}

TEST(Packet, DoublesWriteBackWhatWasPassedOn)
{
    Packet p(Packet::PACKET_NETWORK, -1);
    double exact = 0.1, halfed = 0.1;
    p.doDouble32(exact);
    p.doDouble16(halfed);
    // On writing, both double methods store the single-precision value back into the caller's
    // variable, and the 16-bit one does not store its half value.
    EXPECT_EQ(exact, static_cast<double>(0.1f));
    EXPECT_EQ(halfed, static_cast<double>(0.1f)); // the single value, not the 16-bit one
    p.rewindToRead();
    double a = 0, b = 0;
    p.doDouble32(a);
    p.doDouble16(b);
    EXPECT_EQ(a, exact);
    EXPECT_EQ(b, static_cast<double>(Packet::halfToFloat(Packet::floatToHalf(0.1f))));

    Vector3 flat{1.0f, 2.0f, 9.0f};
    Packet q(Packet::PACKET_NETWORK, -1);
    q.doVector2D16(flat);
    // The 2D write zeroes z in the caller's vector, while doFloat16 leaves a clamped float as it
    // was.
    EXPECT_EQ(flat.z, 0.0f);
    float f = 200000.0f;
    q.doFloat16(f);
    EXPECT_EQ(f, 200000.0f); // the writer's float is left alone
}

TEST(Packet, TextsStopAtAZeroByteAndHonourTheLimits)
{
    std::string withZero("ab\0cd", 5);
    // Reading stops at the zero byte, so only "ab" comes back.
    EXPECT_EQ(roundTrip(withZero, doText), "ab");

    std::string longest(1023, 'x');
    EXPECT_EQ(roundTrip(longest, doText), longest);

    Packet p(Packet::PACKET_NETWORK, -1);
    std::string four = "four";
    p.doUString(four);
    p.rewindToRead();
    std::string back;
    // A limit of 3 rejects the four-character text, so the read fails and the target is left
    // empty.
    p.doUString(back, 3);
    EXPECT_TRUE(p.hasError());
    EXPECT_EQ(back, "");
}

TEST(Packet, WritingATooLongTextIsFatal)
{
    // A 1024-character text fails an assertion and exits with code 255, and so does a second
    // rewind, since a packet can only be rewound while writing.
    EXPECT_EXIT(
        {
            Packet p(Packet::PACKET_NETWORK, -1);
            std::string text(1024, 'x');
            p.doUString(text);
        },
        testing::ExitedWithCode(255), "length<BUFFERSIZE");
    EXPECT_EXIT(
        {
            Packet p(Packet::PACKET_NETWORK, -1);
            p.rewindToRead();
            p.rewindToRead();
        },
        testing::ExitedWithCode(255), "bWriting");
}

TEST(Packet, MalformedInputIsRejectedWithAStickyError)
{
    struct Case {
        const char* what;
        Bytes bytes;
        std::function<void(Packet&)> read;
    };
    auto readUInt = [](Packet& p) { int v = 7; p.doUInt(v); EXPECT_EQ(v, 0); };
    auto readInt = [](Packet& p) { int v = 7; p.doInt(v); EXPECT_EQ(v, 0); };
    auto readText = [](Packet& p) { std::string t = "old"; p.doUString(t); EXPECT_EQ(t, ""); };
    // Each input is too short, too long, out of range or not finite: a fifth byte above 0x07 would
    // set bit 31, and 0x80 0x08 is a length of 1024.
    const Case cases[] = {
        {"uint from nothing", {}, readUInt},
        {"uint cut short", {0x80, 0x80}, readUInt},
        {"uint of six bytes", {0x80, 0x80, 0x80, 0x80, 0x80, 0x01}, readUInt},
        {"uint with bit 31", {0xFF, 0xFF, 0xFF, 0xFF, 0x08}, readUInt},
        {"int of six bytes", {0xC0, 0x80, 0x80, 0x80, 0x80, 0x01}, readInt},
        {"int beyond 31 bits", {0xBF, 0xFF, 0xFF, 0xFF, 0x10}, readInt},
        {"text of 1024", {0x80, 0x08}, readText},
        {"text cut short", {0x05, 0x41, 0x42}, readText},
        {"bit from nothing", {}, [](Packet& p) { bool b = true; p.doBool(b); EXPECT_FALSE(b); }},
        {"float16 cut short", {0x00}, [](Packet& p) { float f = 1; p.doFloat16(f); EXPECT_EQ(f, 0.0f); }},
        {"double32 not a number", {0x00, 0x00, 0xC0, 0x7F}, [](Packet& p) { double d = 1; p.doDouble32(d); EXPECT_EQ(d, 0.0); }},
        {"double32 infinite", {0x00, 0x00, 0x80, 0xFF}, [](Packet& p) { double d = 1; p.doDouble32(d); EXPECT_EQ(d, 0.0); }},
        {"address cut short", {1, 2, 3, 4, 5}, [](Packet& p) { NetAddress a; p.doNetAddress(a); EXPECT_EQ(a.getIP(), 0u); }},
        {"bytes cut short", {1, 2}, [](Packet& p) { uint8_t b[4] = {9, 9, 9, 9}; p.doBytes(b, 4); EXPECT_EQ(b[0], 0); }},
        {"header cut short", {0x80}, [](Packet& p) { p.doHeader(); EXPECT_EQ(p.sequence, 0); }},
    };
    for (const auto& c : cases) {
        auto p = readerOf(c.bytes);
        c.read(*p);
        EXPECT_TRUE(p->hasError()) << c.what;
        // Once failed, everything reads as zero and the cursor stays.
        int before = p->remaining();
        int v = 5;
        p->doInt(v);
        EXPECT_EQ(v, 0) << c.what;
        EXPECT_EQ(p->remaining(), before) << c.what;
    }
}

TEST(Packet, WritesStopAtTheCapacity)
{
    // Each 300 takes two bytes, so two fit in four; the third is refused whole and the length
    // stays 4.
    Packet p(Packet::PACKET_NETWORK, 4);
    int big = 300;
    p.doUInt(big);
    p.doUInt(big);
    EXPECT_FALSE(p.hasError());
    p.doUInt(big);
    EXPECT_TRUE(p.hasError());
    EXPECT_EQ(p.getLength(), 4);
    EXPECT_EQ(written(p), (Bytes{0xAC, 0x02, 0xAC, 0x02}));

    // One byte holds eight bits, so the ninth bit needs a second byte, which the capacity of 1
    // does not allow.
    Packet bits(Packet::PACKET_NETWORK, 1);
    for (int i = 0; i < 8; ++i) {
        bool b = true;
        bits.doBool(b);
    }
    EXPECT_FALSE(bits.hasError());
    bool ninth = true;
    bits.doBool(ninth);
    EXPECT_TRUE(bits.hasError());

    Packet ranges(Packet::PACKET_NETWORK, -1);
    int negative = -1;
    // Negative unsigned values and INT32_MIN, whose magnitude does not fit 31 bits, are refused on
    // writing.
    ranges.doUInt(negative);
    EXPECT_TRUE(ranges.hasError());
    Packet lowest(Packet::PACKET_NETWORK, -1);
    int minimum = INT32_MIN;
    lowest.doInt(minimum);
    EXPECT_TRUE(lowest.hasError());

    // clear drops both the data and the error.
    p.clear();
    EXPECT_FALSE(p.hasError());
    EXPECT_EQ(p.getLength(), 0);
}

TEST(Packet, LengthAndRemainingFollowTheDirection)
{
    Packet p(Packet::PACKET_NETWORK, -1);
    // A capacity of -1 gives the default capacity, and a new packet starts writing with sequence
    // -1.
    EXPECT_EQ(p.getCapacity(), Packet::DEFAULT_CAPACITY);
    EXPECT_TRUE(p.bWriting);
    EXPECT_EQ(p.sequence, -1);
    int v = 16384;
    p.doUInt(v);
    EXPECT_EQ(p.getLength(), 3);
    p.rewindToRead();
    EXPECT_FALSE(p.bWriting);
    EXPECT_EQ(p.getLength(), 3);
    EXPECT_EQ(p.remaining(), 3);
    p.doUInt(v);
    EXPECT_EQ(p.remaining(), 0);
}

TEST(Packet, ExtractSplitsReceivedData)
{
    auto p = readerOf({1, 2, 3, 4, 5});
    p->sequence = 9;
    p->address = NetAddress::fromIpAndPort(0x7F000001, 5);
    uint8_t first;
    p->doBytes(&first, 1);

    // extract moves n bytes from the read cursor into a new reading packet with the same sequence
    // and address and a capacity of exactly n.
    auto none = p->extract(0);
    EXPECT_EQ(none->getLength(), 0);
    EXPECT_EQ(p->remaining(), 4);

    auto part = p->extract(3);
    EXPECT_EQ(p->remaining(), 1);
    EXPECT_FALSE(part->bWriting);
    EXPECT_EQ(part->sequence, 9);
    EXPECT_TRUE(part->address.equals(p->address));
    EXPECT_EQ(part->getLength(), 3);
    EXPECT_EQ(part->getCapacity(), 3);
    uint8_t got[3];
    part->doBytes(got, 3);
    EXPECT_EQ(got[0], 2);
    EXPECT_EQ(got[2], 4);

    // Asking for more bytes than remain fails both the new packet and the source.
    auto tooMuch = p->extract(2);
    EXPECT_TRUE(tooMuch->hasError());
    EXPECT_EQ(tooMuch->getLength(), 0);
    EXPECT_TRUE(p->hasError());
    auto negative = readerOf({1})->extract(-1);
    EXPECT_TRUE(negative->hasError());
}

TEST(Packet, ConcatenateAndAppendAssembleMessages)
{
    Packet head(Packet::PACKET_NETWORK, -1);
    head.sequence = 4;
    int v = 300;
    head.doUInt(v);
    Packet body(Packet::PACKET_NETWORK, -1);
    uint8_t bytes[4] = {7, 8, 9, 10};
    body.doBytes(bytes, 4);

    // The joined packet holds all of head's bytes plus body's bytes from offset 1, length 2, with
    // a capacity of exactly 2 + 2 and head's sequence; a range outside body fails.
    auto joined = head.concatenate(body, 1, 2);
    EXPECT_FALSE(joined->hasError());
    EXPECT_EQ(joined->getCapacity(), 4);
    EXPECT_EQ(joined->sequence, 4);
    EXPECT_EQ(written(*joined), (Bytes{0xAC, 0x02, 8, 9}));
    EXPECT_TRUE(head.concatenate(body, 3, 2)->hasError());
    EXPECT_TRUE(head.concatenate(body, -1, 2)->hasError());

    auto fragment = readerOf({1, 2, 3});
    fragment->sequence = 11;
    Packet whole(Packet::PACKET_NETWORK, 5);
    whole.rewindToRead(); // an empty reading packet
    // Appending to an empty reading packet turns it into a writer and gives it the fragment's
    // sequence; a sixth byte exceeds the capacity of 5 and fails.
    fragment->appendTo(whole);
    EXPECT_TRUE(whole.bWriting);
    EXPECT_EQ(whole.sequence, 11);
    readerOf({4, 5})->appendTo(whole);
    EXPECT_EQ(written(whole), (Bytes{1, 2, 3, 4, 5}));
    readerOf({6})->appendTo(whole);
    EXPECT_TRUE(whole.hasError());
}
