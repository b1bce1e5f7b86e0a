/*
 * Runs a single-thread HTTP responder on a loopback port. The constructor binds, listens and
 * starts serve on its own thread. serve accepts one connection at a time, reads until the headers
 * and any Content-Length body have arrived, sends the canned reply, and stores the request.
 * lastRequest polls the atomic flag that serve sets after storing.
 */
#include "support/TinyHttpServer.h"
#include <arpa/inet.h>
#include <chrono>
#include <cstdlib>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

TinyHttpServer::TinyHttpServer(std::string canned) : reply(std::move(canned))
{
    listenFd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port; getsockname then reads back which one.
    bind(listenFd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    getsockname(listenFd, reinterpret_cast<sockaddr*>(&a), &len);
    boundPort = ntohs(a.sin_port);
    listen(listenFd, 4);
    thread = std::thread(&TinyHttpServer::serve, this);
}

TinyHttpServer::~TinyHttpServer()
{
    bStop = true;
    // The thread is joined before the socket closes, so serve never polls a closed descriptor.
    thread.join();
    close(listenFd);
}

void TinyHttpServer::serve()
{
    while (!bStop) {
        pollfd p{listenFd, POLLIN, 0};
        // The 50 ms poll lets the loop see bStop soon after the destructor sets it.
        if (poll(&p, 1, 50) <= 0)
            continue;
        int fd = accept(listenFd, nullptr, nullptr);
        if (fd < 0)
            continue;
        std::string got;
        char buffer[4096];
        size_t expected = std::string::npos;
        for (;;) {
            pollfd q{fd, POLLIN, 0};
            if (poll(&q, 1, 2000) <= 0)
                break;
            ssize_t n = recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0)
                break;
            got.append(buffer, static_cast<size_t>(n));
            size_t end = got.find("\r\n\r\n");
            if (end != std::string::npos && expected == std::string::npos) {
                size_t cl = got.find("Content-Length: ");
                // Headers ending at offset 100 with "Content-Length: 5" give expected = 100 + 4 +
                // 5 = 109 bytes; with no such header, the request ends at the blank line.
                size_t length = cl != std::string::npos && cl < end ? std::strtoul(got.c_str() + cl + 16, nullptr, 10) : 0;
                expected = end + 4 + length;
            }
            if (got.size() >= expected)
                break;
        }
        send(fd, reply.data(), reply.size(), MSG_NOSIGNAL);
        close(fd);
        request = got;
        bHaveRequest = true;
    }
}

std::string TinyHttpServer::lastRequest()
{
    for (int i = 0; i < 500 && !bHaveRequest; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return request;
}
