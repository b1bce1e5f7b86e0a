#pragma once
#include "engine/Packet.h"
#include "engine/QelBase.h"
#include "net/NetAddress.h"
#include "net/Node.h"
#include "net/ReportLimiter.h"
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

class NetConnection;
class NetStatistics;

// The transport under every replication role. Over one connection it keeps a
// node per peer, answers and sends the connection-management packets, cuts
// each outgoing message into sequenced, checksummed fragments, acknowledges,
// asks for gaps and resends, puts fragments back together in order and drops
// peers that fall silent.
//
// Connection-management packet (all integers little-endian; String is the
// packet's compact length and mixed bytes):
//   int32 SPECIAL_PACKET_TAG, int32 kind, then by kind
//   0 CONNECT     String application name (<= 32), float32 version, String player name (<= 16)
//   1 ACCEPT      String application name (<= 32), float32 version, int32 sender's hostUID,
//                 int32 the nodeUID given to the receiving client
//   2 MESSAGE     String text
//   3 DISCONNECT  int32 sender's hostUID
// Sequenced datagram:
//   int32 sender's hostUID
//   UInt  sequence, then the bit byte: bit 0 more fragments follow
//   UInt  acknowledgement (the sender's sequenceIn)
//   [bit 0, UInt missing sequence]          resend request, first fragment only
//   bit 1, UInt n, int32 CRC-32, n bytes    the data fragment
class NetHost : public QelBase {
public:
    enum SpecialKind { SPECIAL_CONNECT = 0, SPECIAL_ACCEPT = 1, SPECIAL_MESSAGE = 2, SPECIAL_DISCONNECT = 3 };
    enum GameType { GAME_LOCAL = 0, GAME_LOCAL_TWO_PLAYERS = 1, GAME_LAN = 2, GAME_INTERNET = 3, GAME_PLAYBACK = 4 };
    static constexpr uint32_t SPECIAL_PACKET_TAG = 0xFEFDFCFB;
    static constexpr uint16_t LAN_PORT = 23016;
    static constexpr int FRAGMENT_SIZE = 512;
    static constexpr int APPLICATION_NAME_BOUND = 32;
    static constexpr int PLAYER_NAME_BOUND = 16;
    static constexpr double NODE_TIMEOUT = 5.0;
    // The oldest version of the game a peer may run.
    static constexpr const char* MINIMUM_VERSION = "0.00";
    // The longest text of a MESSAGE that is logged or shown.
    static constexpr size_t MESSAGE_TEXT_BOUND = 200;
    // Datagrams taken from the connection in one service call.
    static constexpr int MAX_DATAGRAMS_PER_SERVICE = 65536;
    // Interface texts of the refusals.
    enum { ERRORSERVERISFULL = 635, ERRORINCOMPATIBLEGAME = 636, ERRORMINVERSIONCLIENT = 637,
           ERRORMINVERSIONSERVER = 638 };

    NetHost(const std::string& applicationName, double applicationVersion, const std::string& playerName,
            int gameType, bool bServer);
    // Tells every peer goodbye, then deletes an owned connection.
    ~NetHost() override;

    virtual void onConnect(Node* node) {}
    virtual void onDisconnect(Node* node) {}
    // One complete received message; getMessageSource tells whose.
    virtual void processPacket(Packet* packet) {}
    virtual void onMessage(const std::string& text) {}
    // Sends what the owner has written so far.
    virtual void flushOutgoing() {}
    virtual void serviceInPacket(Packet* datagram);

    // Receives, processes the complete messages, drops silent peers.
    void service();
    void sendToNode(const Packet& message, Node* node);
    void sendToAll(const Packet& message);
    void sendConnect(const NetAddress& to);
    void sendAccept(Node* node);
    void sendMessage(const std::string& text, const NetAddress& to);
    void sendDisconnect(Node* node);

    Node* createNode(const Packet& datagram, const std::string& name);
    void disconnectNode(Node* node, bool bNotify);
    void disconnectAll();
    // The node with the id at exactly that address (IP and port); any address when null.
    Node* findNode(const NetAddress* address, uint32_t id) const;
    Node* findNodeByAddress(const NetAddress& address) const;
    Node* findNodeByUID(uint32_t id) const;
    bool isNodeNameTaken(const std::string& name) const;
    int getNodeCount() const;
    bool isFull() const;
    bool isServer() const { return bServer; }
    int countNodes() const { return static_cast<int>(nodes.size()); }
    Node* getNode(int i) const { return nodes[static_cast<size_t>(i)].get(); }
    int countReady() const { return static_cast<int>(inQready.size()); }

    // The node whose message processPacket is handling; null for messages that
    // come from elsewhere (a saved state).
    Node* getMessageSource() const { return messageSource; }
    // The connection's statistics record of the current second.
    NetStatistics* getStatistics();
    // A complete message from a node, in the order messages complete.
    void queueReady(std::unique_ptr<Packet> message, Node* node);

    // An id a peer cannot predict, from the system's random source.
    static uint32_t drawUID();
    // The text of an interface text id in the current language.
    static std::string interfaceText(int id);
    // A line on the console, "S      " or "     C " before the function and text.
    void consoleLine(const char* function, const std::string& text) const;

    NetConnection* connection = nullptr;
    bool bOwnsConnection = false;
    uint32_t hostUID = 0;
    int gameType;
    int maxConnections = 1;
    double nodeTimeout = NODE_TIMEOUT;
    bool bServer;
    std::string applicationName;
    double applicationVersion;
    std::string playerName;

protected:
    void serviceInPacketNormal(Packet* datagram, uint32_t id);
    void serviceInPacketSpecial(Packet* datagram);

private:
    struct ReadyMessage {
        std::unique_ptr<Packet> message;
        Node* node;
    };
    void sendFragment(Node* node, const uint8_t* data, int n, bool bMore, bool bFirst);
    void sendSpecial(Packet& packet, const NetAddress& to);
    void startSpecial(SpecialKind kind);
    bool readPeerGame(Packet* datagram, const char* kind);
    bool dropMalformed(Packet* datagram, const char* kind);
    void onConnectPacket(Packet* datagram);
    void onAcceptPacket(Packet* datagram);
    void onDisconnectPacket(Packet* datagram);
    void onMessagePacket(Packet* datagram);
    // Known nodes are always reported; strangers a few times a second.
    bool mayReport(const NetAddress& address);
    // A console line about the connection-management packet being handled,
    // when it may be reported.
    void reportLine(const char* function, const std::string& text) const;
    void readResendRequest(Packet* datagram, Node* node, bool& bAnswered);
    // Drops the nodes that gave a reason to, telling them.
    void dropFailedNodes();
    static bool isCompatible(const std::string& name);

    std::vector<std::unique_ptr<Node>> nodes;
    std::deque<ReadyMessage> inQready;
    Packet sendPacket{Packet::PACKET_NETWORK, 4096};
    Node* messageSource = nullptr;
    ReportLimiter reportLimiter;
    bool bReportDatagram = true;
};
