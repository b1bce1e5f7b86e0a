/*
 * Builds IPv4 endpoints from numbers, from "host:port" text or from a host name, and formats them
 * back as dotted text. Names are resolved through the platform socket layer. setBoth clears both
 * fields first, so a failed lookup never keeps an old port.
 */
#include "net/NetAddress.h"
#include "engine/Utilities.h"
#include "platform/UdpSocket.h"
#include <cstdio>

NetAddress NetAddress::fromIpAndPort(uint32_t ip, uint16_t port)
{
    NetAddress a;
    a.ip = ip;
    a.port = port;
    return a;
}

NetAddress NetAddress::fromText(const std::string& text)
{
    auto colon = text.find(':');
    if (colon == std::string::npos)
        return fromHostAndPort(text, 0);
    int port = 0;
    // When no digits follow the colon, sscanf leaves port at 0.
    std::sscanf(text.c_str() + colon + 1, "%d", &port);
    return fromHostAndPort(text.substr(0, colon), static_cast<uint16_t>(port));
}

NetAddress NetAddress::fromHostAndPort(const std::string& host, uint16_t port)
{
    NetAddress a;
    a.setBoth(host, port);
    return a;
}

void NetAddress::setBoth(const std::string& host, uint16_t newPort)
{
    ip = 0;
    port = 0;
    if (host == "localhost") {
        ip = LOCALHOST;
        port = newPort;
        return;
    }
    uint32_t resolved = 0;
    if (!UdpSocket::resolve(host, resolved)) {
        ip = LOCALHOST;
        return;
    }
    ip = resolved;
    port = newPort;
}

std::string NetAddress::toString() const
{
    return formatString("%d.%d.%d.%d:%d", int(ip >> 24), int((ip >> 16) & 0xFF), int((ip >> 8) & 0xFF),
                        int(ip & 0xFF), int(port));
}

bool NetAddress::isAddressText(const std::string& text)
{
    int a, b, c, d, p;
    return std::sscanf(text.c_str(), "%d.%d.%d.%d:%d", &a, &b, &c, &d, &p) == 5;
}
