#pragma once
#include "engine/NetRole.h"

class RootObject;

// The server role: owns the authoritative object tree, accepts clients up to
// its maximum, sends each new client the whole current state, and tells the
// root object when players come and go.
class Server : public NetRole {
public:
    Server(const std::string& applicationName, double applicationVersion, const std::string& playerName,
           int gameType, double tickPeriod, int maxClients);
    ~Server() override;

    // The game's root object; none here.
    virtual RootObject* createRootObject() { return nullptr; }

    // Starts from a saved state's commands, or with a new root object. The
    // connection must be set. False when the saved state could not be read
    // whole (the reason is logged).
    bool start(Packet* savedState);
    void tick(double time, double dt) override;
    void onConnect(Node* node) override;
    void onDisconnect(Node* node) override;
    RootObject* getRootObject() const;
};
