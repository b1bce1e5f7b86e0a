/*
 * Round-trips InterpolatedValue, InterpolatedVector and InterpolatedAngle through a network
 * Packet. netCopy both writes and reads: on a packet being written it stores the fields, and on a
 * rewound packet it loads them. So copyAcross calls it on the sender, rewinds, then calls it on
 * the receiver. Floats travel as 16-bit halves, and malformed input sets the packet's error
 * instead of ending the process.
 */
#include "engine/Packet.h"
#include "render/InterpolatedAngle.h"
#include "render/InterpolatedValue.h"
#include "render/InterpolatedVector.h"
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {
using Bytes = std::vector<uint8_t>;

Bytes written(const Packet& p) { return Bytes(p.getData(), p.getData() + p.getLength()); }

// The value a float has after travelling: encoded to half precision and decoded again.
float through16(float v) { return Packet::halfToFloat(Packet::floatToHalf(v)); }

template <class T> void copyAcross(T& from, T& to, Bytes* bytes = nullptr)
{
    Packet p(Packet::PACKET_NETWORK, -1);
    from.netCopy(&p);
    if (bytes)
        *bytes = written(p);
    p.rewindToRead();
    to.netCopy(&p);
    // The receiver must read exactly what the sender wrote, with no error and no bytes left over.
    EXPECT_FALSE(p.hasError()) << p.getError();
    EXPECT_EQ(p.remaining(), 0);
}
}

TEST(InterpolatedValueNetwork, ValueLayoutAndRoundTrip)
{
    InterpolatedValue sent(2, 0.5f, true, false);
    sent.setValue(1.0f);
    sent.setTarget(2.25f, 0.0f);
    sent.progress = 0.375f;
    InterpolatedValue received(2, 9.0f, true, false);
    Bytes bytes;
    copyAcross(sent, received, &bytes);
    // The child-list bit, then speed, start, target and progress as 16-bit floats.
    EXPECT_EQ(bytes, (Bytes{0x00, 0x00, 0x38, 0x00, 0x3C, 0x80, 0x40, 0x00, 0x36}));
    EXPECT_EQ(received.speed, 0.5f);
    EXPECT_EQ(received.start, 1.0f);
    EXPECT_EQ(received.target, 2.25f);
    EXPECT_EQ(received.progress, 0.375f);
    EXPECT_EQ(received.value, 0.0f) << "the value is recomputed at the next tick";
    received.tick(0.0, 0.0);
    sent.tick(0.0, 0.0);
    EXPECT_EQ(received.value, sent.value);
}

TEST(InterpolatedValueNetwork, PrecisionIsThatOfTheSixteenBitFloat)
{
    for (float v : {0.1f, -3.3333f, 1234.567f, 0.00001f, 200000.0f}) {
        SCOPED_TRACE(v);
        InterpolatedValue sent(0, v, true, false);
        sent.start = v;
        sent.target = -v;
        sent.progress = v;
        InterpolatedValue received(0, 0.0f, true, false);
        copyAcross(sent, received);
        EXPECT_EQ(received.speed, through16(v));
        EXPECT_EQ(received.start, through16(v));
        EXPECT_EQ(received.target, through16(-v));
        EXPECT_EQ(received.progress, through16(v));
    }
    // Magnitudes are limited by the encoding.
    InterpolatedValue sent(0, 200000.0f, true, false);
    // 200000 comes back as 129984 and 0.00001 as about 0.000031, so very large and very small
    // magnitudes do not survive as they are.
    sent.start = 0.00001f;
    InterpolatedValue received(0, 0.0f, true, false);
    copyAcross(sent, received);
    EXPECT_EQ(received.speed, 129984.0f);
    EXPECT_NEAR(received.start, 0.000031f, 1e-7f);
}

TEST(InterpolatedValueNetwork, TypeTravelsWithSerializeWithType)
{
    InterpolatedValue sent(5, 1.0f, true, false);
    InterpolatedValue received(0, 1.0f, true, false);
    Packet p(Packet::PACKET_NETWORK, -1);
    sent.serializeWithType(&p);
    // Ten bytes, one more than the nine that netCopy wrote for a value in the layout test.
    EXPECT_EQ(p.getLength(), 10);
    p.rewindToRead();
    received.serializeWithType(&p);
    EXPECT_FALSE(p.hasError());
    EXPECT_EQ(received.type, 5);
}

TEST(InterpolatedValueNetwork, BadMessagesAreRefusedNotFatal)
{
    // A curve number that names no curve, and a child list where none can be.
    InterpolatedValue bogus(0, 1.0f, true, false);
    // Type 42 is read without ending the process: the packet records an error, and the receiver
    // keeps its type 3 and can still tick.
    bogus.type = 42;
    Packet typed(Packet::PACKET_NETWORK, -1);
    bogus.serializeWithType(&typed);
    typed.rewindToRead();
    InterpolatedValue received(3, 1.0f, true, false);
    received.serializeWithType(&typed);
    EXPECT_TRUE(typed.hasError());
    EXPECT_EQ(received.type, 3);
    received.tick(0.0, 0.1);

    Packet withChildren(Packet::PACKET_NETWORK, -1);
    // A set child-list bit followed by four floats: the read fails and no child is attached.
    bool bChildren = true;
    withChildren.doBool(bChildren);
    float f = 1.0f;
    for (int i = 0; i < 4; ++i)
        withChildren.doFloat16(f);
    withChildren.rewindToRead();
    received.netCopy(&withChildren);
    EXPECT_TRUE(withChildren.hasError());
    EXPECT_EQ(received.firstChild, nullptr);

    Packet cut(Packet::PACKET_NETWORK, -1);
    // A single float: the read runs out of bytes and records an error.
    cut.doFloat16(f);
    cut.rewindToRead();
    received.netCopy(&cut);
    EXPECT_TRUE(cut.hasError());
}

TEST(InterpolatedValueNetwork, VectorTravelsAsTwoDimensions)
{
    InterpolatedVector sent(0, 1.0f, true);
    sent.setValue({1.0f, 2.0f, 3.0f});
    sent.setTarget({-4.0f, 8.0f, 16.0f});
    sent.progress = 0.5f;
    InterpolatedVector received(0, 1.0f, true);
    // z is set on the receiver to show that reading overwrites it with the sender's zero.
    received.start.z = received.target.z = 7.0f;
    Bytes bytes;
    copyAcross(sent, received, &bytes);
    EXPECT_EQ(bytes.size(), 11u);
    EXPECT_EQ(sent.start, (Vector3{1.0f, 2.0f, 0.0f})) << "z is zeroed on the sender too";
    EXPECT_EQ(sent.target, (Vector3{-4.0f, 8.0f, 0.0f}));
    EXPECT_EQ(received.start, sent.start);
    EXPECT_EQ(received.target, sent.target);
    EXPECT_EQ(received.progress, 0.5f);
}

TEST(InterpolatedValueNetwork, AngleRangeRoundTrip)
{
    InterpolatedAngle sent(0, true);
    sent.setRange(0.5f, 6.0f, true);
    InterpolatedAngle received(0, true);
    Bytes bytes;
    copyAcross(sent, received, &bytes);
    EXPECT_EQ(bytes.size(), 5u);
    EXPECT_EQ(received.startAngle, through16(sent.startAngle));
    EXPECT_EQ(received.endAngle, through16(sent.endAngle));
}
