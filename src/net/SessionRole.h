#pragma once
#include <cstdint>
#include <string>

// What the match-making context needs of a running server or client role. The
// game's roles answer it; tests use small doubles.
class SessionRole {
public:
    virtual ~SessionRole() = default;
    virtual void tick(double time, double dt) = 0;
    virtual void render() = 0;
    // A client: connected to its server. A server: a client has joined.
    virtual bool hasNode() const = 0;
    // A client's reason for ending the session; 0 while it runs.
    virtual int getQuitReason() const = 0;
    virtual std::string getQuitReasonText() const = 0;
    virtual int getClientCount() const = 0;
    virtual int getMaxClients() const = 0;
    // The port of the role's connection.
    virtual uint16_t getPort() const = 0;
};
