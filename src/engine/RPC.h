#pragma once
#include "engine/RuntimeClassRecord.h"
#include <memory>

class Packet;
class PropertyContainer;
class QelBase;

// A remote call: one invocation of a replicated method, as an object that names
// the target and carries the arguments. The sender writes it into the current
// role's outgoing packet when other machines must run it, and runs it here when
// this side is one it runs on; a receiver creates it from its class number,
// reads it and runs it. Each replicated method has a call class of its own,
// declared with RemoteCall (RemoteCall.h).
class RPC {
public:
    enum : int {
        RPC_RUNS_ON_SERVER = 1,
        RPC_RUNS_ON_CLIENTS = 2,
        RPC_CLIENT_MAY_SEND = 4,
    };
    // The flag values in use: server_, client_ and local_ methods, and the
    // calls that clients send to the server.
    static constexpr int RPC_SERVER = 1;
    static constexpr int RPC_CLIENTS = 2;
    static constexpr int RPC_LOCAL = 3;
    static constexpr int RPC_FROM_CLIENT = 5;

    explicit RPC(int flags = 0);
    RPC(const RPC&) = delete;
    RPC& operator=(const RPC&) = delete;

    virtual const RuntimeClassRecord* getClass() const;
    virtual ~RPC() = default;
    // The target as an object reference; call classes add their arguments.
    virtual void serialize(Packet* packet);
    virtual void addPropertiesTo(PropertyContainer* container) {}
    virtual void execute() {}

    // Whether the current role must send the call. A client making a call that
    // runs on the server and that it may not send is fatal.
    bool executeRemotely();
    // Hands the call to the current role when executeRemotely says so.
    void sendRemotely();
    // Saves the role's execution flags and sets them to the call's sides.
    void enterExecution();
    // Runs the call here when this side is one it runs on, with the role's
    // execution flags set for the duration.
    void executeLocally();

    // Reads the class number and the data of a received call. Null, with the
    // packet failed, unless the class is a call class with a factory and its
    // data, target and arguments included, are sound.
    static std::unique_ptr<RPC> readCall(Packet* packet);

    static const RuntimeClassRecord classRecord;

    bool bRunsOnServer;
    bool bRunsOnClients;
    bool bClientMaySend;
    QelBase* target = nullptr;
    bool bSavedExecutesOnServer = false;
    bool bSavedExecutesOnClient = false;
};
