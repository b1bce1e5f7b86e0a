#pragma once
#include "engine/Vector3.h"
#include "net/NetAddress.h"
#include "net/NetHost.h"
#include <cstdint>
#include <string>

class Packet;

// The datagrams of the master server, the outside service that matches
// internet players. Packets to it start with SPECIAL_PACKET_TAG (FB FC FD FE);
// packets from it start directly with their kind. Each serialise function
// writes or reads its message through the packet's direction, so the game and
// a test's stand-in server share one definition of every layout.
class MasterServerMessages {
public:
    static constexpr uint32_t SPECIAL_PACKET_TAG = NetHost::SPECIAL_PACKET_TAG;
    enum Kind { KIND_ERROR = 0, KIND_HEARTBEAT = 1, KIND_REGISTERED = 2, KIND_MATCH = 3, KIND_UNREGISTER = 4 };

    // Periods and timeouts, in seconds.
    static constexpr double HEARTBEAT_PERIOD_UNREGISTERED = 600.0;
    static constexpr double REGISTRATION_TIMEOUT = 3.0;
    static constexpr int REGISTRATION_ATTEMPTS = 3;
    static constexpr double MATCH_TIMEOUT = 10.0;
    static constexpr double REMOTE_HOST_WAIT = 3.0;
    static constexpr double HOST_WAIT_FOR_CLIENT = 5.0;
    static constexpr double HEARTBEAT_AFTER_IN_GAME_MATCH = 5.0;
    static constexpr double HEARTBEAT_AFTER_JOIN = 1.0;
    // A period from the server below this would flood it; it is raised to this.
    static constexpr double MIN_HEARTBEAT_PERIOD = 1.0;

    static constexpr int PRODUCT_CODE_BOUND = 32;
    static constexpr int SETTINGS_TEXT_BOUND = 16;

    struct Heartbeat {
        uint32_t sessionId = 0;
        bool bServerRunning = false;
        bool bReplyRequested = false;
        bool bDoNotMatch = false;
        int language = 0;
        std::string productCode;
        double version = 0.0;
        bool bFriendsGame = false;
        Vector3 location;
        int settingsValue = 0;
        int players = 0;
        int maxPlayers = 0;
        std::string settingsText;
    };

    struct Reply {
        int kind = -1;
        std::string errorText;                           // kind 0
        double heartbeatPeriod = 0.0;                    // kind 2
        bool bHost = false;                              // kind 3
        NetAddress peer;                                 // kind 3
        Vector3 location;                                // kind 3
    };

    // Raw4 tag, Int kind 1, Raw4 session id, Bit bServerRunning, Bit
    // bReplyRequested, Bit bDoNotMatch, 1 byte language (negative as 0),
    // String(32) product code, Float32 version, Bit bFriendsGame (bit 3 of the
    // same bit byte), Vector16 location, Int settings value, Int players, Int
    // maximum players, String(16) settings text. Reading starts after the tag.
    static void serializeHeartbeat(Packet& packet, Heartbeat& heartbeat);
    // Raw4 tag, Int kind 4.
    static void writeUnregister(Packet& packet);
    // The tag alone, sent to a peer so that its router lets the game through.
    static void writeProbe(Packet& packet);
    static void writeTag(Packet& packet);
    // A packet to the master server: true when it starts with the tag, which it
    // then passes.
    static bool readTag(Packet& packet);
    static int readKind(Packet& packet);
    static void writeKind(Packet& packet, int kind);

    // A reply after its kind: kind 0 String reason; kind 2 Float32 period;
    // kind 3 Bit host, Address peer, Vector16 location. Other kinds carry nothing.
    static void serializeReply(Packet& packet, Reply& reply);
    // The whole reply; false when it is damaged or carries an unusable peer.
    static bool readReply(Packet& packet, Reply& reply);
    static void writeReply(Packet& packet, Reply& reply);

    // Only a unicast address with a port can be a peer: 0.0.0.0, the broadcast
    // address and port 0 are refused.
    static bool isValidPeer(const NetAddress& address);
    // Datagrams count as the master server's only when both IP and port match.
    static bool isFromMaster(const NetAddress& source, const NetAddress& master);
    // The registered period, raised to the minimum.
    static double usablePeriod(double period);
};
