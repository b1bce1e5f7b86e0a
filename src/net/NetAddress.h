#pragma once
#include <cstdint>
#include <string>

// An IPv4 endpoint. IP and port are kept in host byte order; the text form is
// "%d.%d.%d.%d:%d".
class NetAddress {
public:
    NetAddress() = default;
    static NetAddress fromIpAndPort(uint32_t ip, uint16_t port);
    // "host:port"; without a colon the whole text is the host and the port is 0.
    static NetAddress fromText(const std::string& text);
    static NetAddress fromHostAndPort(const std::string& host, uint16_t port);

    // "localhost" is 127.0.0.1; other names are resolved; a name that does not
    // resolve gives 127.0.0.1:0.
    void setBoth(const std::string& host, uint16_t port);
    std::string toString() const;
    static bool isAddressText(const std::string& text);

    uint32_t getIP() const { return ip; }
    uint16_t getPort() const { return port; }
    bool equals(const NetAddress& other) const { return ip == other.ip && port == other.port; }
    bool operator==(const NetAddress& other) const { return equals(other); }

    static constexpr uint32_t LOCALHOST = 0x7F000001;

private:
    uint32_t ip = 0;
    uint16_t port = 0;
};
