#pragma once
#include "engine/QelBase.h"
#include <cstdint>

class Node;

// The engine's base of the root of the replicated object tree, registered by
// the server under id 1. It hears when the session starts and when players
// come and go, and carries the two calls every machine runs: seeding the
// shared random numbers and deleting a registered object.
class RootObject : public QelBase {
public:
    const RuntimeClassRecord* getClass() const override;
    // The server's session begins; the game builds it here.
    virtual void start() {}
    virtual void server_playerConnected(Node* node) {}
    virtual void server_playerDisconnected(Node* node) {}

    // The properties of QelBase, then "THEROLE->nextObjectUID" of the current role.
    void addPropertiesTo(PropertyContainer* container) override;

    void rpc_local_seedNetRandom(uint32_t seed);
    void rpc_local_netDelete(QelBase* object);
    void local_seedNetRandom(uint32_t seed);
    // Unregisters the object and its registered descendants on this machine
    // and ends it: at once when it has no parent, else through its parent's
    // next walk, so that no iteration that stands on it is left dangling.
    void local_netDelete(QelBase* object);

    static const RuntimeClassRecord classRecord;
};
