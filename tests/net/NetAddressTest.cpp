/*
 * Tests the text forms and comparisons of NetAddress, then sends real datagrams between two
 * UdpSocket objects over loopback. Each socket is created, made non-blocking and bound to port 0,
 * so the system picks a free port, which localAddress then reports. The socket test also covers
 * two error paths: a datagram larger than the receive buffer, and binding to a port that is
 * already in use.
 */
#include "net/NetAddress.h"
#include "platform/UdpSocket.h"
#include <gtest/gtest.h>

TEST(NetAddress, TextForms)
{
    struct Case { const char* text; const char* expected; };
    const Case cases[] = {
        {"localhost:23016", "127.0.0.1:23016"},
        {"10.0.0.5", "10.0.0.5:0"},
        {"255.255.255.255:23016", "255.255.255.255:23016"},
        {"no-such-host.invalid:99", "127.0.0.1:0"},
        {"1.2.3.4:5", "1.2.3.4:5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NetAddress::fromText(c.text).toString(), c.expected) << c.text;
    EXPECT_TRUE(NetAddress::isAddressText("1.2.3.4:5"));
    // isAddressText accepts only text that includes a port.
    EXPECT_FALSE(NetAddress::isAddressText("1.2.3.4"));
    EXPECT_TRUE(NetAddress::fromText("localhost:1") == NetAddress::fromIpAndPort(NetAddress::LOCALHOST, 1));
    // Both == and equals compare the port as well as the IP.
    EXPECT_FALSE(NetAddress::fromText("localhost:1").equals(NetAddress::fromIpAndPort(NetAddress::LOCALHOST, 2)));
}

TEST(UdpSocket, DatagramsOverLoopbackAndBusyPortsReportAnError)
{
    UdpSocket a, b;
    for (UdpSocket* s : {&a, &b}) {
        ASSERT_EQ(s->create(), 0);
        ASSERT_EQ(s->setNonBlocking(), 0);
        ASSERT_EQ(s->setReceiveBuffer(262144), 0);
        ASSERT_EQ(s->setBroadcast(true), 0);
    }
    ASSERT_EQ(a.bind(NetAddress::LOCALHOST, 0), 0);
    ASSERT_EQ(b.bind(NetAddress::LOCALHOST, 0), 0);
    uint32_t ip = 0;
    uint16_t portA = 0, portB = 0;
    ASSERT_TRUE(a.localAddress(ip, portA));
    ASSERT_TRUE(b.localAddress(ip, portB));
    EXPECT_NE(portA, 0);

    char buffer[64];
    int length = 0, error = 0;
    uint32_t fromIp = 0;
    uint16_t fromPort = 0;
    // Because the socket is non-blocking, receiveFrom returns Nothing at once on an empty socket
    // instead of waiting.
    EXPECT_EQ(b.receiveFrom(buffer, sizeof buffer, length, fromIp, fromPort, error), UdpSocket::Receive::Nothing);
    ASSERT_EQ(a.sendTo("hello", 5, NetAddress::LOCALHOST, portB), 0);
    UdpSocket::Receive r = UdpSocket::Receive::Nothing;
    // Delivery over loopback is not instant, so the receive is polled up to 1000 times.
    for (int i = 0; i < 1000 && r == UdpSocket::Receive::Nothing; ++i)
        r = b.receiveFrom(buffer, sizeof buffer, length, fromIp, fromPort, error);
    ASSERT_EQ(r, UdpSocket::Receive::Datagram);
    EXPECT_EQ(std::string(buffer, length), "hello");
    EXPECT_EQ(fromPort, portA);
    EXPECT_EQ(fromIp, NetAddress::LOCALHOST);

    // A datagram larger than the buffer is reported, never copied past it.
    std::string big(100, 'x');
    ASSERT_EQ(a.sendTo(big.data(), 100, NetAddress::LOCALHOST, portB), 0);
    r = UdpSocket::Receive::Nothing;
    for (int i = 0; i < 1000 && r == UdpSocket::Receive::Nothing; ++i)
        r = b.receiveFrom(buffer, sizeof buffer, length, fromIp, fromPort, error);
    // The 100-byte datagram does not fit the 64-byte buffer, so receiveFrom reports Error and puts
    // EMSGSIZE in error.
    EXPECT_EQ(r, UdpSocket::Receive::Error);
    EXPECT_EQ(UdpSocket::errorName(error), "EMSGSIZE");

    UdpSocket c;
    ASSERT_EQ(c.create(), 0);
    // bind returns the socket error code, and errorName turns it into its symbolic name.
    EXPECT_EQ(UdpSocket::errorName(c.bind(NetAddress::LOCALHOST, portA)), "EADDRINUSE");
}
