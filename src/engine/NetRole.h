#pragma once
#include "engine/Packet.h"
#include "net/NetHost.h"
#include "net/NetRandom.h"
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class FontQuad;
class NetPlayback;
class NetRecorder;
class RPC;

// One side of a game session: the server or a client. It owns the replicated
// object tree of its side (the root object is its child), keeps the map from
// object ids to objects and hands out ids, writes the replication commands
// into its outgoing packet and sends it at every network tick, and reads and
// executes the commands it receives. While a role ticks, renders or starts it
// is the current role (theRole()), and every replicated operation goes
// through it.
//
// Commands, each a 2-bit code (bit 0 first) among the message's bits:
//   0 SPAWNOBJ    class number, UInt object id
//   1 SPAWNNAMED  class number, UInt object id
//   2 COPYOBJ     UInt object id, the object's netCopy
//   3 RPC         class number of the call, the call's serialize (target first)
//
// What arrives from a peer is checked, never trusted: a server executes only
// the calls a client may send and drops a client that sends anything else; a
// client leaves a server whose stream it cannot follow. Neither ends the program.
class NetRole : public NetHost {
public:
    enum Command { CMD_SPAWNOBJ = 0, CMD_SPAWNNAMED = 1, CMD_COPYOBJ = 2, CMD_RPC = 3 };
    enum QuitReason {
        QUIT_NONE = 0,
        QUIT_USER = 1,
        QUIT_DISCONNECTED = 2,
        QUIT_GAMEOVER = 3,
        QUIT_PLAYBACK_FINISHED = 4,
        QUIT_EMERGENCY = 7,
    };
    // Class numbers index the per-tick call counts.
    static constexpr int RPCCOUNT = 1024;
    // A network tick after a longer pause does not catch up tick by tick.
    static constexpr int MAX_CATCH_UP_PERIODS = 100;
    // Bit of the engine's debugLevel that shows the network overlay.
    static constexpr int DEBUG_NETWORK = 512;
    static constexpr uint32_t STATS_COMMAND_KINDS = 4;
    // Id 1 is the root; the ids handed out start here.
    static constexpr int FIRST_OBJECT_UID = 2;
    // Whether a peer's or a saved state's next id can be taken.
    static bool isValidNextObjectUID(int id) { return id >= FIRST_OBJECT_UID && id < INT32_MAX; }

    // Becomes the current role.
    NetRole(const std::string& applicationName, double applicationVersion, const std::string& playerName,
            int gameType, bool bServer, double tickPeriod);
    // Releases the registered objects (those without a parent are deleted) and
    // stops being the current role.
    ~NetRole() override;

    // The network tick grid: receive, tick the tree, send.
    void tick(double time, double dt) override;
    void render() override;
    void processPacket(Packet* packet) override;
    void flushOutgoing() override;
    // The network overlay while the engine's debug level has DEBUG_NETWORK:
    // the lines of debugInfoLines, then the traffic graphs.
    virtual void renderDebugInfo(float x, float y, float z, FontQuad* font);
    // Executes one command; false when the message has to be dropped (the
    // reason is logged and, for a peer that must go, its node is dropped).
    virtual bool processCommand(Packet* packet, int command);

    // Gives the object the next id (an id below 1) or the id given, enters it
    // in the map and, on the server outside calls that also run on clients,
    // announces it with SPAWNOBJ. Id 1 is the root, appended to the role.
    void registerObject(QelBase* object, int id);
    void unregisterObject(QelBase* object);
    // The registered object with that id, or null: ids come from outside data.
    QelBase* findObject(int id) const;
    void sendRPC(RPC* call);
    void sendSpawn(QelBase* object);
    // The command's code into the packet given, or the outgoing packet.
    void writeCommand(Packet* packet, Command command);
    // SPAWNNAMED for every registered object by ascending id, then COPYOBJ for
    // each in the same order; into the packet given, or the outgoing packet.
    void sendAllObjects(Packet* packet);
    // local_onLoaded on every registered object, by id.
    void notifyAllLoaded();
    std::string getQuitReasonText() const;
    static std::string getQuitReasonText(int reason);
    // Replays the recording at path instead of servicing the connection: its
    // header sets the host id, the tick period and the shared random state.
    // False (the playback then ends at the first network tick) when the file
    // is missing or not a recording of this program; the reason is logged.
    bool startPlayback(const std::string& path);
    // Appends every processed message to a recording at path, its header
    // written from the role's state when the first message is processed.
    // False when the file cannot be written.
    bool startRecording(const std::string& path);
    void stopRecording();
    // The overlay's lines: the step down from the previous line, and the text.
    std::vector<std::pair<int, std::string>> debugInfoLines();

    bool bExecutesOnServer = false;
    bool bExecutesOnClient = false;
    QelBase* root = nullptr;
    NetRandom random;
    int nextObjectUID = 2;
    bool bSilent = false;
    int quitReason = QUIT_NONE;
    std::unordered_map<int, QelBase*> objectMap;
    Packet outgoingPacket{Packet::PACKET_NETWORK, -1};
    // Set when the last message processed was dropped before its end.
    bool bMessageRejected = false;
    bool bNetTick = false;
    int netTickCount = 0;
    double roleTime = 0.0;
    double timeStep = 0.0;
    double nextNetTick = 0.0;
    double tickPeriod;
    // Calls sent per call class number in the current and the previous network tick.
    std::vector<int> rpcCounts[2];
    // What the calls of one call class number took in the outgoing packets
    // since the role began (command bits included), for traffic reports.
    struct CallTraffic {
        long long calls = 0;
        long long bytes = 0;
        // The class of the first target the call was sent to.
        const RuntimeClassRecord* firstTarget = nullptr;
    };
    std::vector<CallTraffic> callTraffic;
    std::unique_ptr<NetRecorder> recorder;
    // The recording's header is written with the first message it records.
    bool bRecordingHeaderDue = false;
    std::unique_ptr<NetPlayback> netPlayback;

protected:
    // Logs why a message is dropped; a peer whose data cannot be followed or
    // that sent what it may not is dropped too. Always false.
    bool reject(Packet* packet, bool bDropPeer, const char* format, ...) __attribute__((format(printf, 4, 5)));

private:
    // Writes the recording's header when it is still due; false on failure.
    bool writeRecordingHeader();
    // Processes the recorded messages that are due; quits at the end.
    void playbackTick();
    bool readSpawn(Packet* packet, bool bNamed);
    bool readCopy(Packet* packet);
    bool readCall(Packet* packet);
    bool isFromClient() const { return bServer && getMessageSource() != nullptr; }
    // Gives the ids back: the objects are no longer registered anywhere.
    void releaseObjects();

    Node* peerToDrop = nullptr;
};

// The role being ticked, rendered or started; null in between.
NetRole* theRole();
// A client role is being ticked or drawn.
bool isClientRole();
