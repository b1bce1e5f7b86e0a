#include "net/NetAddress.h"
#include "engine/Utilities.h"

NetAddress NetAddress::fromIpAndPort(uint32_t ip, uint16_t port)
{
    NetAddress a;
    a.portBytes[0] = static_cast<uint8_t>(port >> 8);
    a.portBytes[1] = static_cast<uint8_t>(port);
    for (int i = 0; i < 4; ++i)
        a.ipBytes[i] = static_cast<uint8_t>(ip >> (24 - 8 * i));
    return a;
}

uint32_t NetAddress::getIP() const
{
    return uint32_t(ipBytes[0]) << 24 | uint32_t(ipBytes[1]) << 16 | uint32_t(ipBytes[2]) << 8 | ipBytes[3];
}

uint16_t NetAddress::getPort() const { return static_cast<uint16_t>(portBytes[0] << 8 | portBytes[1]); }

std::string NetAddress::toString() const
{
    return formatString("%d.%d.%d.%d:%d", ipBytes[0], ipBytes[1], ipBytes[2], ipBytes[3], getPort());
}
