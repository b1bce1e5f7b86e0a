/*
 * Wraps one POSIX descriptor in fd, which is -1 while closed. create opens it and closes any
 * earlier one, the setters and bind configure it, and sendTo and receiveFrom move datagrams.
 * makeAddress and ntohl/ntohs convert addresses between host and network byte order. Failures come
 * back as errno values, and errorName turns them into text for logs.
 */
#include "platform/UdpSocket.h"
#include <arpa/inet.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// htonl and htons turn the host-order values into the network order that sockaddr_in holds.
sockaddr_in makeAddress(uint32_t ip, uint16_t port)
{
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(ip);
    return a;
}
}

// Copying is deleted, so only one object ever closes a given descriptor.
UdpSocket::~UdpSocket() { close(); }

int UdpSocket::create()
{
    // Closing first keeps a repeated create from leaking the earlier descriptor; SOCK_CLOEXEC
    // keeps it out of programs started by exec.
    close();
    fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    return fd < 0 ? errno : 0;
}

int UdpSocket::setNonBlocking()
{
    // The current flags are read and O_NONBLOCK is added, so flags set earlier are kept.
    int flags = fcntl(fd, F_GETFL, 0);
    if (flags < 0 || fcntl(fd, F_SETFL, flags | O_NONBLOCK) < 0)
        return errno;
    return 0;
}

int UdpSocket::setReceiveBuffer(int bytes)
{
    // The kernel may adjust the size asked for.
    return setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &bytes, sizeof bytes) == 0 ? 0 : errno;
}

int UdpSocket::setBroadcast(bool bAllow)
{
    int value = bAllow ? 1 : 0;
    return setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &value, sizeof value) == 0 ? 0 : errno;
}

int UdpSocket::bind(uint32_t ip, uint16_t port)
{
    sockaddr_in a = makeAddress(ip, port);
    return ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 ? 0 : errno;
}

// After bind with port 0 this is how the caller learns the port the system chose.
bool UdpSocket::localAddress(uint32_t& ip, uint16_t& port) const
{
    sockaddr_in a{};
    socklen_t len = sizeof a;
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) != 0)
        return false;
    ip = ntohl(a.sin_addr.s_addr);
    port = ntohs(a.sin_port);
    return true;
}

int UdpSocket::sendTo(const void* data, int length, uint32_t ip, uint16_t port)
{
    // A closed socket reports EBADF without making a system call.
    if (fd < 0)
        return EBADF;
    sockaddr_in a = makeAddress(ip, port);
    // MSG_NOSIGNAL keeps a failed send from raising SIGPIPE. A datagram is sent whole or not at
    // all, so only the sign of the result is checked.
    ssize_t n = ::sendto(fd, data, static_cast<size_t>(length), MSG_NOSIGNAL, reinterpret_cast<sockaddr*>(&a), sizeof a);
    return n < 0 ? errno : 0;
}

UdpSocket::Receive UdpSocket::receiveFrom(void* buffer, int capacity, int& length, uint32_t& ip, uint16_t& port,
                                          int& error)
{
    error = 0;
    if (fd < 0) {
        error = EBADF;
        return Receive::Error;
    }
    sockaddr_in a{};
    socklen_t len = sizeof a;
    // MSG_TRUNC reports a datagram's real size, so one larger than the buffer is seen and dropped.
    ssize_t n = ::recvfrom(fd, buffer, static_cast<size_t>(capacity), MSG_TRUNC, reinterpret_cast<sockaddr*>(&a), &len);
    if (n < 0) {
        // ECONNREFUSED reports an earlier send to a closed port, and EINTR an interrupted call.
        // Both are treated as an empty queue so the caller just polls again.
        if (errno == EAGAIN || errno == EWOULDBLOCK || errno == ECONNREFUSED || errno == EINTR)
            return Receive::Nothing;
        error = errno;
        return Receive::Error;
    }
    // Example: capacity 512 and a 700-byte datagram give n = 700. The datagram has already left
    // the queue, so it is lost and reported as EMSGSIZE.
    if (n > capacity) {
        error = EMSGSIZE;
        return Receive::Error;
    }
    length = static_cast<int>(n);
    ip = ntohl(a.sin_addr.s_addr);
    port = ntohs(a.sin_port);
    return Receive::Datagram;
}

void UdpSocket::close()
{
    if (fd >= 0)
        ::close(fd);
    // Resetting to -1 makes a later close, the destructor and isOpen all see the socket as closed.
    fd = -1;
}

const char* UdpSocket::knownErrorName(int error)
{
    struct Name { int code; const char* name; };
    // EAGAIN is listed under the name "EWOULDBLOCK".
    static const Name NAMES[] = {
        {EINTR, "EINTR"},           {EBADF, "EBADF"},           {EACCES, "EACCES"},
        {EFAULT, "EFAULT"},         {EINVAL, "EINVAL"},         {EMFILE, "EMFILE"},
        {ENFILE, "ENFILE"},         {EAGAIN, "EWOULDBLOCK"},    {EINPROGRESS, "EINPROGRESS"},
        {EALREADY, "EALREADY"},     {ENOTSOCK, "ENOTSOCK"},     {EDESTADDRREQ, "EDESTADDRREQ"},
        {EMSGSIZE, "EMSGSIZE"},     {EPROTOTYPE, "EPROTOTYPE"}, {ENOPROTOOPT, "ENOPROTOOPT"},
        {EPROTONOSUPPORT, "EPROTONOSUPPORT"}, {EOPNOTSUPP, "EOPNOTSUPP"}, {EAFNOSUPPORT, "EAFNOSUPPORT"},
        {EADDRINUSE, "EADDRINUSE"}, {EADDRNOTAVAIL, "EADDRNOTAVAIL"}, {ENETDOWN, "ENETDOWN"},
        {ENETUNREACH, "ENETUNREACH"}, {ENETRESET, "ENETRESET"}, {ECONNABORTED, "ECONNABORTED"},
        {ECONNRESET, "ECONNRESET"}, {ENOBUFS, "ENOBUFS"},       {EISCONN, "EISCONN"},
        {ENOTCONN, "ENOTCONN"},     {ETIMEDOUT, "ETIMEDOUT"},   {ECONNREFUSED, "ECONNREFUSED"},
        {EHOSTDOWN, "EHOSTDOWN"},   {EHOSTUNREACH, "EHOSTUNREACH"}, {EPERM, "EPERM"},
        {ENOMEM, "ENOMEM"},
    };
    // A linear search where the first matching code wins; an unknown code falls through to null.
    for (const Name& n : NAMES)
        if (n.code == error)
            return n.name;
    return nullptr;
}

std::string UdpSocket::errorName(int error)
{
    if (const char* name = knownErrorName(error))
        return name;
    char text[16];
    // Example: 9999 gives "E9999"; 16 bytes hold "E", any int and the terminator.
    std::snprintf(text, sizeof text, "E%d", error);
    return text;
}

bool UdpSocket::resolve(const std::string& host, uint32_t& ip)
{
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* result = nullptr;
    // hints limit the lookup to IPv4 datagram addresses, and either a failed lookup or an empty
    // result gives false.
    if (getaddrinfo(host.c_str(), nullptr, &hints, &result) != 0 || !result)
        return false;
    // Only the first address is used, converted to host order before the list is freed.
    ip = ntohl(reinterpret_cast<sockaddr_in*>(result->ai_addr)->sin_addr.s_addr);
    freeaddrinfo(result);
    return true;
}
