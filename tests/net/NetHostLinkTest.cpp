/*
 * Runs two MessageHost peers over a LinkSimulator that loses, duplicates and reorders datagrams.
 * It checks that NetHost's sequencing, fragment assembly and resends still deliver ten thousand
 * messages whole, once each and in order. The test is parameterized to run once with localhost
 * emulation and once over real loopback sockets.
 */
#include "net/NetHost.h"
#include "net/NetStatistics.h"
#include "support/LinkSimulator.h"
#include "support/MessageHost.h"
#include "support/NetFixture.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <ostream>

namespace {

// Message i: its index in four bytes, then a size that cycles through one,
// two and three fragments, filled with a pattern of the index.
std::vector<uint8_t> message(int i)
{
    // Sizes run from 4 to 1403 bytes and jump with each index; for example, i = 2 gives 4 + 778 =
    // 782 bytes.
    int size = 4 + (i * 389) % 1400;
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    // The first four bytes hold the index in little-endian order, so a misplaced message can be
    // identified.
    for (int k = 0; k < 4; ++k)
        bytes[static_cast<size_t>(k)] = uint8_t(i >> (8 * k));
    for (int k = 4; k < size; ++k)
        bytes[static_cast<size_t>(k)] = uint8_t(i + k * 13);
    return bytes;
}

struct LinkCase {
    const char* name;
    bool bEmulated;
};
// Lets gtest print each case by its name.
void PrintTo(const LinkCase& c, std::ostream* out) { *out << c.name; }

class NetHostLinkTest : public NetFixture, public ::testing::WithParamInterface<LinkCase> {};

// Over a line that loses a fifth of all datagrams, duplicates a tenth and
// reorders, every message arrives exactly once and in order.
TEST_P(NetHostLinkTest, TenThousandMessagesArriveOnceAndInOrder)
{
    setEmulation(GetParam().bEmulated);
    // A fixed seed makes the losses, duplicates and reorderings the same on every run.
    LinkSimulator link(12345);
    NetAddress local = NetAddress::fromIpAndPort(NetAddress::LOCALHOST, 0);
    auto* serverConnection = new SimulatedConnection(local, link);
    auto* clientConnection = new SimulatedConnection(local, link);
    ASSERT_TRUE(serverConnection->isOpen() && clientConnection->isOpen());
    MessageHost server(true, serverConnection);
    MessageHost client(false, clientConnection);
    connectHosts(server, client);
    ASSERT_EQ(server.getNodeCount(), 1);
    ASSERT_EQ(client.getNodeCount(), 1);

    link.settings = LinkSettings{0.02, 0.03, 0.2, 0.1, 0.1, 0.05};
    const int COUNT = 10000;
    const double DT = 0.01;
    int sent = 0;
    int arrived = 0;
    size_t counted = 0;
    // Each tick advances 10 ms. The 3000 extra ticks give resends time to fill the last gaps, and
    // the loop stops as soon as every message has been counted.
    for (int tick = 0; tick < COUNT + 3000 && arrived < COUNT; ++tick) {
        advance(DT);
        if (sent < COUNT)
            server.sendBytes(message(sent++));
        else
            server.sendBytes({});
        // The client has no data to send, but its empty messages carry acknowledgements and gap
        // requests back to the server.
        client.sendBytes({});
        client.sendBytes({});
        server.service();
        client.service();
        // A dropped node would end delivery, so both sides must keep exactly one node on every
        // tick.
        ASSERT_EQ(client.getNodeCount(), 1) << "tick " << tick;
        ASSERT_EQ(server.getNodeCount(), 1) << "tick " << tick;
        for (; counted < client.received.size(); ++counted)
            arrived += client.received[counted].empty() ? 0 : 1;
    }
    // The server's empty messages keep the line busy after the last one.
    std::erase_if(client.received, [](const auto& m) { return m.empty(); });
    ASSERT_EQ(client.received.size(), static_cast<size_t>(COUNT));
    for (int i = 0; i < COUNT; ++i)
        ASSERT_EQ(client.received[static_cast<size_t>(i)], message(i)) << i;
    // These checks confirm the simulator really disturbed the line, so the ordering check cannot
    // pass without the disturbance.
    EXPECT_GT(link.lost, 0);
    EXPECT_GT(link.duplicated, 0);
    EXPECT_GT(link.reordered, 0);
    // Adds the older totals to the current record so the counts cover the whole run.
    auto sum = [](NetConnection* c) {
        auto total = std::make_unique<NetStatistics>(0.0);
        total->add(c->statsTotal);
        total->add(*c->getStatistics());
        return total;
    };
    EXPECT_GT(sum(clientConnection)->outOfOrder, 0);
    EXPECT_GT(sum(serverConnection)->resends, 0);
}

INSTANTIATE_TEST_SUITE_P(Lines, NetHostLinkTest,
                         ::testing::Values(LinkCase{"Emulated", true}, LinkCase{"Loopback", false}),
                         [](const ::testing::TestParamInfo<LinkCase>& info) { return info.param.name; });

}
