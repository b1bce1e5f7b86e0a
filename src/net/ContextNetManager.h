#pragma once
#include "engine/Context.h"
#include "engine/Vector3.h"
#include "net/NetAddress.h"
#include "net/NetHost.h"
#include "net/SessionRoleFactory.h"
#include <cstdint>
#include <memory>
#include <string>

class MenuItemButton;
class MessageViewer;
class ProgressBar;
class Packet;
class SessionRole;
class UdpSocket;
class WorldMap;

// The context that runs one game session from start to end: it creates the
// server and client roles for its game type, ticks and draws them, finds a LAN
// server by broadcast or becomes one, and for internet games registers with the
// master server, waits for a match and keeps the registration alive. While no
// client is connected it shows its own screen of status lines, a timeout bar,
// the matched player's place on a world map and its buttons.
class ContextNetManager : public Context {
public:
    enum GameType { GAME_LOCAL = 0, GAME_LOCAL_TWO_PLAYERS = 1, GAME_LAN = 2, GAME_INTERNET = 3, GAME_PLAYBACK = 4 };
    enum State {
        STATE_REGISTER = 1,
        STATE_WAIT_FOR_MATCH = 2,
        STATE_WAIT_FOR_REMOTE_CLIENT = 3,
        STATE_REMOTE_HOST = 4,
        STATE_CREATE_CLIENT = 5,
        STATE_WAIT_FOR_LOCAL_CLIENT = 6,
        STATE_PLAY = 7,
        STATE_STOPPED = 8,
    };
    static constexpr uint16_t LAN_PORT = NetHost::LAN_PORT;
    static constexpr int LAN_MAX_CLIENTS = 4;
    static constexpr double LOCAL_CONNECT_TIMEOUT = 5.0;
    static constexpr int QUIT_GAME_OVER = 3;

    // What the manager takes from the settings and the current profile.
    struct NetSettings {
        NetAddress masterServer;
        uint16_t internetPort = 0;
        int maxPlayers = 2;
        int heartbeatValue = 2;
        std::string heartbeatText;
        Vector3 worldMapPosition;
        std::string playerName;
        int language = 0;
        // From the application-wide object when there is one, else defaults.
        static NetSettings fromGlobal();
        // The master server's address in the settings; none without them.
        static NetAddress masterServerFromGlobal();
    };
    // The manager of the game being set up or played, or null.
    static ContextNetManager* running();

    ContextNetManager(int gameType, bool bFriendsGame, bool bDoNotMatch, SessionRoleFactory& roles,
                      const NetSettings& settings = NetSettings::fromGlobal());
    ~ContextNetManager() override;

    void start();
    void reset();
    void startServerAlone();
    void scheduleHeartbeat();
    void onInGameMasterServerPacket(Packet& packet);
    void sendHeartbeat(bool bReplyRequested, bool bServerRunning);
    void sendProbe(const NetAddress& address);
    void sendUnregister();

    static std::string getNetRecordingFolder();
    static std::string getNetRecordingFileName();
    static std::string getNetRecordingPath();

    void onEnter(bool bFirstTime) override;
    void onExit(bool bFinished) override;
    void tickContents(double time, double dt) override;
    void renderContents() override;
    void onStateChange() override;

    const std::string& statusLine(int fromEnd) const;
    // A role's connection notice or refusal: "SERVER failure: ..." or "CLIENT failure: ...".
    void addRoleFailure(const char* role, const std::string& text);
    static std::string roleFailureLine(const char* role, const std::string& text);

    MessageViewer* statusView = nullptr;
    uint32_t sessionId = 0;
    int gameType;
    uint8_t bFriendsGame;
    uint8_t bDoNotMatch;
    double timeLeft = 0.0;
    double timeTotal = 0.0;
    int attempt = 0;
    double heartbeatPeriod;
    double nextHeartbeat = 0.0;
    std::unique_ptr<UdpSocket> matchSocket;
    std::unique_ptr<SessionRole> server;
    std::unique_ptr<SessionRole> client;
    std::unique_ptr<SessionRole> client2;
    NetAddress peerAddress;
    uint8_t bHost = 0;
    WorldMap* worldMap = nullptr;
    // The remaining share of the current timeout, hidden while none runs; shown
    // by timeoutBar when the "percentageBar" images are loaded.
    float timeoutShare = 0.0f;
    bool bTimeoutBarShown = false;
    ProgressBar* timeoutBar = nullptr;
    MenuItemButton* buttonCancel = nullptr;
    MenuItemButton* buttonTryAgain = nullptr;
    MenuItemButton* buttonStartAnyway = nullptr;

    NetSettings netSettings;

private:
    SessionRoleFactory::RoleArguments roleArguments() const;
    void addLine(const std::string& line);
    void addTextLine(int textId);
    void enterState(int newState);
    void setTimeout(double seconds);
    // Opens matchSocket on 0.0.0.0 at the port; false (with a status line and
    // the stopped state) when the port cannot be had.
    bool openMatchSocket(uint16_t port, bool bBroadcast);
    void startLocalGame(int clients);
    void createClient();
    void becomeLanServer();
    bool startServer(int maxClients, const SessionRoleFactory::Connection& connection);
    void failed(const std::string& why);
    void onTimeout();
    void pollMasterServer();
    void onMasterReply(Packet& packet);
    void onMatch(const NetAddress& peer, bool bHostHere, const Vector3& location);
    bool tickSessionState();
    bool tickPlay();
    void onStopped();
    void checkButtons();
    double now() const { return currentTime; }

    SessionRoleFactory& roleFactory;
    double currentTime = 0.0;
};
