#pragma once
#include <cstdint>
#include <string>

// An IPv4 address with a port. Laid out as the system's IPv4 socket address:
//   0-1  address family, always 2
//   2-3  port, network byte order
//   4-7  address, network byte order
//   8-15 zero
// The accessors take and give host byte order.
class NetAddress {
public:
    static constexpr uint16_t FAMILY_INET = 2;

    NetAddress() = default;
    static NetAddress fromIpAndPort(uint32_t ip, uint16_t port);

    uint32_t getIP() const;
    uint16_t getPort() const;
    bool equals(const NetAddress& other) const { return getIP() == other.getIP() && getPort() == other.getPort(); }
    // "%d.%d.%d.%d:%d", the most significant address byte first.
    std::string toString() const;

private:
    uint16_t family = FAMILY_INET;
    uint8_t portBytes[2] = {};
    uint8_t ipBytes[4] = {};
    uint8_t zero[8] = {};
};

static_assert(sizeof(NetAddress) == 16);
