#include "net/NetAddress.h"
#include <cstring>
#include <gtest/gtest.h>

TEST(NetAddress, HoldsTheSocketAddressLayout)
{
    auto a = NetAddress::fromIpAndPort(0x7F000001, 0x59E8);
    uint8_t raw[16];
    std::memcpy(raw, &a, 16);
    const uint8_t expected[16] = {2, 0, 0x59, 0xE8, 127, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(std::memcmp(raw, expected, 16), 0);
    EXPECT_EQ(a.getIP(), 0x7F000001u);
    EXPECT_EQ(a.getPort(), 0x59E8);
    EXPECT_EQ(a.toString(), "127.0.0.1:23016");
    EXPECT_EQ(NetAddress().toString(), "0.0.0.0:0");
    EXPECT_TRUE(a.equals(NetAddress::fromIpAndPort(0x7F000001, 23016)));
    EXPECT_FALSE(a.equals(NetAddress::fromIpAndPort(0x7F000001, 23017)));
}
