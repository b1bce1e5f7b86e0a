#pragma once
#include <cstdint>
#include <string>

// A non-blocking IPv4 UDP socket on POSIX sockets. Addresses and ports are in
// host byte order. Errors carry errno values; errorName names them.
class UdpSocket {
public:
    enum class Receive { Datagram, Nothing, Error };

    UdpSocket() = default;
    ~UdpSocket();
    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;

    // Each returns 0 or an errno value. The calls are the steps of opening: make
    // the socket, make it non-blocking, set the receive buffer and broadcast,
    // bind (port 0 lets the system choose).
    int create();
    int setNonBlocking();
    int setReceiveBuffer(int bytes);
    int setBroadcast(bool bAllow);
    int bind(uint32_t ip, uint16_t port);
    // The address the socket is bound to.
    bool localAddress(uint32_t& ip, uint16_t& port) const;
    // 0 or an errno value.
    int sendTo(const void* data, int length, uint32_t ip, uint16_t port);
    // Nothing: no datagram waiting (or the peer's port refused an earlier send).
    Receive receiveFrom(void* buffer, int capacity, int& length, uint32_t& ip, uint16_t& port, int& error);
    void close();
    bool isOpen() const { return fd >= 0; }

    // "EADDRINUSE" and so on; "E%d" for codes without a name here.
    static std::string errorName(int error);
    // The name, or null for a code without a name here.
    static const char* knownErrorName(int error);
    // Resolves a host name or dotted text to an IPv4 address; false when it does not resolve.
    static bool resolve(const std::string& host, uint32_t& ip);

private:
    int fd = -1;
};
