#pragma once
#include "engine/Packet.h"
#include "engine/QelBase.h"
#include <unordered_map>

class RPC;

// One side of a game session: the server or a client. While a role ticks,
// renders or starts it is the current role (theRole()), and every replicated
// operation goes through it: remote calls read its side and execution flags
// and are written into its outgoing packet, object references resolve through
// its map of registered objects, and loaded objects are registered with it.
class NetRole : public QelBase {
public:
    // The replication commands; each is written as a 2-bit code.
    enum Command { CMD_SPAWNOBJ = 0, CMD_SPAWNNAMED = 1, CMD_COPYOBJ = 2, CMD_RPC = 3 };

    // Becomes the current role.
    explicit NetRole(bool bServer);
    ~NetRole() override;

    bool isServer() const { return bServer; }
    // Gives the object the next id (an id below 1) or the id given, enters it in
    // the map and, on the server outside calls that also run on clients,
    // announces it with a spawn command. Id 1 is the root, appended to the role.
    void registerObject(QelBase* object, int id);
    void unregisterObject(QelBase* object);
    // The registered object with that id, or null: ids come from outside data.
    QelBase* findObject(int id) const;
    // RPC command: the call's class number, then its data.
    void sendRPC(RPC* call);
    // SPAWNOBJ command: the object's class number, then its id.
    void sendSpawn(QelBase* object);
    // The command's code into the packet given, or the outgoing packet.
    void writeCommand(Packet* packet, Command command);

    bool bServer;
    // Set while a call that runs on that side executes.
    bool bExecutesOnServer = false;
    bool bExecutesOnClient = false;
    QelBase* root = nullptr;
    int nextObjectUID = 2;
    std::unordered_map<int, QelBase*> objectMap;
    Packet outgoingPacket{Packet::PACKET_NETWORK, -1};
};

// The role being ticked, rendered or started; null in between.
NetRole* theRole();
