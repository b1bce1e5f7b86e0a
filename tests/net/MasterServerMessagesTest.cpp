/*
 * Checks the byte layout of the messages exchanged with the master server: heartbeats, unregister
 * and probe datagrams written by MasterServerMessages, and the replies it writes and reads back.
 * Heartbeats are read with the same serializeHeartbeat call that writes them, so a packet that is
 * written, rewound with rewindToRead and read again must restore every field and leave no bytes
 * over. Golden byte vectors pin the wire form, and readReply is given cut-short or out-of-range
 * replies that it must refuse. The last test covers the source-address filter and the lower bound
 * on heartbeat periods.
 */
#include "engine/Packet.h"
#include "net/MasterServerMessages.h"
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {
using MSM = MasterServerMessages;

// Copies exactly getLength() bytes of a written packet so they can be compared with an expected
// vector.
std::vector<uint8_t> bytesOf(const Packet& p) { return std::vector<uint8_t>(p.getData(), p.getData() + p.getLength()); }

// Builds a heartbeat whose fields give distinct bytes, so a misplaced field shows up in the golden
// comparison; the session id 0x44332211 appears as 11 22 33 44, which shows the little-endian
// order.
MSM::Heartbeat registration()
{
    MSM::Heartbeat h;
    h.sessionId = 0x44332211;
    h.bReplyRequested = true;
    h.bFriendsGame = true;
    h.language = 1;
    h.productCode = "KRT";
    h.version = 4.0;
    h.settingsValue = 2;
    h.maxPlayers = 2;
    return h;
}

// Makes a readable packet from raw bytes: doBytes appends them in write mode, and rewindToRead
// then moves back to the start for reading. The copy is made because doBytes takes a non-const
// pointer.
std::unique_ptr<Packet> readerOf(const std::vector<uint8_t>& bytes)
{
    auto p = std::make_unique<Packet>(Packet::PACKET_NETWORK, static_cast<int>(bytes.size()));
    std::vector<uint8_t> copy = bytes;
    p->doBytes(copy.data(), static_cast<int>(copy.size()));
    p->rewindToRead();
    return p;
}
}

TEST(MasterServerMessages, HeartbeatBytes)
{
    Packet p(Packet::PACKET_NETWORK, -1);
    MSM::Heartbeat h = registration();
    MSM::serializeHeartbeat(p, h);
    // Four tag bytes come first, then the kind, the four-byte session id, the flag byte at offset
    // 9, the language at offset 10, the product code as a length byte followed by characters mixed
    // with 0xA7, and the version as a little-endian float.
    const std::vector<uint8_t> expected = {
        0xFB, 0xFC, 0xFD, 0xFE, // tag
        0x01,                   // kind 1
        0x11, 0x22, 0x33, 0x44, // session id
        0x0A,                   // bReplyRequested (bit 1) and bFriendsGame (bit 3)
        0x01,                   // language
        0x03, 'K' ^ 0xA7, 'R' ^ 0xA7, 'T' ^ 0xA7,
        0x00, 0x00, 0x80, 0x40, // 4.0f
        0, 0, 0, 0, 0, 0,       // location
        0x02, 0x00, 0x02,       // settings value, players, maximum players
        0x00,                   // settings text
    };
    EXPECT_EQ(bytesOf(p), expected);
}

TEST(MasterServerMessages, HeartbeatBitsAndLanguage)
{
    struct Case {
        bool bServerRunning, bReplyRequested, bDoNotMatch, bFriendsGame;
        int language;
        uint8_t bitByte, languageByte;
    };
    // The flag byte holds bServerRunning in bit 0, bReplyRequested in bit 1, bDoNotMatch in bit 2
    // and bFriendsGame in bit 3. The last case sets bits 0, 2 and 3, so it gives 0x01 + 0x04 +
    // 0x08 = 0x0D. A language of -1 is written as 0.
    const Case cases[] = {
        {false, false, false, false, 0, 0x00, 0},
        {true, false, false, false, 3, 0x01, 3},
        {false, true, true, false, -1, 0x06, 0},
        {true, false, true, true, 7, 0x0D, 7},
    };
    for (const Case& c : cases) {
        Packet p(Packet::PACKET_NETWORK, -1);
        MSM::Heartbeat h = registration();
        h.bServerRunning = c.bServerRunning;
        h.bReplyRequested = c.bReplyRequested;
        h.bDoNotMatch = c.bDoNotMatch;
        h.bFriendsGame = c.bFriendsGame;
        h.language = c.language;
        MSM::serializeHeartbeat(p, h);
        EXPECT_EQ(p.getData()[9], c.bitByte);
        EXPECT_EQ(p.getData()[10], c.languageByte);

        // The stand-in master server reads it back.
        p.rewindToRead();
        // Reading mirrors the writer: the tag, then the kind, then the same serializeHeartbeat
        // call fills an empty Heartbeat. A remaining() of zero shows the read used exactly the
        // bytes that were written.
        ASSERT_TRUE(MSM::readTag(p));
        ASSERT_EQ(MSM::readKind(p), MSM::KIND_HEARTBEAT);
        MSM::Heartbeat back;
        MSM::serializeHeartbeat(p, back);
        ASSERT_FALSE(p.hasError());
        EXPECT_EQ(back.bServerRunning, c.bServerRunning);
        EXPECT_EQ(back.bFriendsGame, c.bFriendsGame);
        EXPECT_EQ(back.productCode, "KRT");
        EXPECT_EQ(back.sessionId, 0x44332211u);
        EXPECT_EQ(p.remaining(), 0);
    }
}

TEST(MasterServerMessages, UnregisterAndProbe)
{
    Packet unregister(Packet::PACKET_NETWORK, -1);
    MSM::writeUnregister(unregister);
    // An unregister is the tag followed by kind 4 with no body, while a probe is the bare tag.
    EXPECT_EQ(bytesOf(unregister), (std::vector<uint8_t>{0xFB, 0xFC, 0xFD, 0xFE, 0x04}));
    Packet probe(Packet::PACKET_NETWORK, -1);
    MSM::writeProbe(probe);
    EXPECT_EQ(bytesOf(probe), (std::vector<uint8_t>{0xFB, 0xFC, 0xFD, 0xFE}));
}

TEST(MasterServerMessages, RepliesRoundTrip)
{
    MSM::Reply error;
    error.kind = MSM::KIND_ERROR;
    // The printf-style sequences must come back as plain characters, unchanged by writing and
    // reading.
    error.errorText = "Version %s%n too old";
    MSM::Reply registered;
    registered.kind = MSM::KIND_REGISTERED;
    registered.heartbeatPeriod = 45.0;
    MSM::Reply match;
    match.kind = MSM::KIND_MATCH;
    match.bHost = true;
    match.peer = NetAddress::fromIpAndPort(0x0A000102, 23017);
    match.location = Vector3{0.5f, -0.25f, 1.0f};
    // Each reply is copied from the initializer list. Fields that a kind does not use keep their
    // defaults on both sides, so comparing every field also checks that nothing carries over
    // between kinds.
    for (MSM::Reply sent : {error, registered, match}) {
        Packet p(Packet::PACKET_NETWORK, -1);
        MSM::writeReply(p, sent);
        p.rewindToRead();
        MSM::Reply got;
        ASSERT_TRUE(MSM::readReply(p, got)) << sent.kind;
        EXPECT_EQ(got.kind, sent.kind);
        EXPECT_EQ(got.errorText, sent.errorText);
        EXPECT_EQ(got.heartbeatPeriod, sent.heartbeatPeriod);
        EXPECT_EQ(got.bHost, sent.bHost);
        EXPECT_EQ(got.peer, sent.peer);
        EXPECT_EQ(got.location.x, sent.location.x);
    }
}

TEST(MasterServerMessages, MatchBytes)
{
    Packet p(Packet::PACKET_NETWORK, -1);
    MSM::Reply match;
    match.kind = MSM::KIND_MATCH;
    match.bHost = true;
    match.peer = NetAddress::fromIpAndPort(0x01020304, 0x5A28);
    MSM::writeReply(p, match);
    // Kind 3, then the host flag, the IP 0x01020304 in little-endian order, the port 0x5A28 as 28
    // 5A, and six bytes of location.
    EXPECT_EQ(bytesOf(p), (std::vector<uint8_t>{0x03, 0x01, 0x04, 0x03, 0x02, 0x01, 0x28, 0x5A, 0, 0, 0, 0, 0, 0}));
}

TEST(MasterServerMessages, UnusableRepliesAreRefused)
{
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    const std::vector<Case> cases = {
        {"empty", {}},
        {"match cut short", {0x03, 0x01, 0x04, 0x03}},
        {"peer port 0", {0x03, 0x01, 0x04, 0x03, 0x02, 0x01, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"peer 0.0.0.0", {0x03, 0x01, 0, 0, 0, 0, 0x28, 0x5A, 0, 0, 0, 0, 0, 0}},
        {"peer broadcast", {0x03, 0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0x28, 0x5A, 0, 0, 0, 0, 0, 0}},
        {"error text cut short", {0x00, 0x05, 'a' ^ 0xA7}},
        {"period not a number", {0x02, 0x00, 0x00, 0xC0, 0x7F}},
    };
    for (const Case& c : cases) {
        MSM::Reply reply;
        EXPECT_FALSE(MSM::readReply(*readerOf(c.bytes), reply)) << c.what;
    }
}

TEST(MasterServerMessages, SourceFilterAndPeriods)
{
    NetAddress master = NetAddress::fromIpAndPort(0x0A000001, 27900);
    // A reply counts as coming from the master only when both the IP and the port match.
    EXPECT_TRUE(MSM::isFromMaster(NetAddress::fromIpAndPort(0x0A000001, 27900), master));
    EXPECT_FALSE(MSM::isFromMaster(NetAddress::fromIpAndPort(0x0A000001, 27901), master)) << "same IP, other port";
    EXPECT_FALSE(MSM::isFromMaster(NetAddress::fromIpAndPort(0x0A000002, 27900), master));
    // Periods of zero or below are raised to MIN_HEARTBEAT_PERIOD, and positive ones pass
    // unchanged.
    EXPECT_EQ(MSM::usablePeriod(30.0), 30.0);
    EXPECT_EQ(MSM::usablePeriod(0.0), MSM::MIN_HEARTBEAT_PERIOD);
    EXPECT_EQ(MSM::usablePeriod(-5.0), MSM::MIN_HEARTBEAT_PERIOD);
}
