#pragma once
#include <atomic>
#include <string>
#include <thread>

// An HTTP server on 127.0.0.1 for tests: it answers each connection with one
// canned reply and keeps the last request's bytes.
class TinyHttpServer {
public:
    explicit TinyHttpServer(std::string reply);
    ~TinyHttpServer();
    int port() const { return boundPort; }
    // Waits until a request has been read (at most a few seconds).
    std::string lastRequest();

private:
    void serve();

    std::string reply;
    int listenFd = -1;
    int boundPort = 0;
    std::atomic<bool> bStop{false};
    std::atomic<bool> bHaveRequest{false};
    std::string request;
    std::thread thread;
};
