/*
 * Runs one game session as a state machine. start picks the path for the game type: local roles on
 * localhost, a LAN broadcast client, registration with the master server, or playback of the
 * recording. Every transition goes through enterState into onStateChange, which sets the state's
 * timeout and acts. tickContents ticks the roles each frame, counts the timeout down to onTimeout
 * and runs tickSessionState. Internet games send heartbeats on matchSocket and read master replies
 * only while registering or waiting for a match. reset releases roles, map and socket; start,
 * onStopped and the destructor call it.
 */
#include "net/ContextNetManager.h"
#include "app/Global.h"
#include "engine/ContextManager.h"
#include "engine/ErrorManager.h"
#include "engine/OutsideText.h"
#include "engine/Packet.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "engine/Utilities.h"
#include "menus/MenuItemButton.h"
#include "menus/MessageViewer.h"
#include "menus/ProgressBar.h"
#include "menus/RadialRingEffect.h"
#include "menus/WorldMap.h"
#include "net/MasterServerMessages.h"
#include "net/NetHost.h"
#include "net/SessionRole.h"
#include "platform/UdpSocket.h"
#include "render/QelAudio.h"
#include "render/QelGraphics.h"
#include "render/SoundStream.h"
#include "render/Texture.h"
#include "text/Language.h"
#include "text/TextIds.h"
#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {
using MSM = MasterServerMessages;

// Gives an empty string when there is no qel or no language table.
const char* text(int id)
{
    return qel && qel->pLanguage ? qel->pLanguage->text(id) : "";
}

// A text of the table with one argument. The table's texts are the only
// formats; whatever came from the network is only ever an argument.
std::string textWith(int id, const std::string& argument)
{
    return formatString(text(id), argument.c_str());
}

}

ContextNetManager::NetSettings ContextNetManager::NetSettings::fromGlobal()
{
    // With no application-wide object the struct's own defaults come back unchanged.
    NetSettings s;
    if (!global)
        return s;
    const Settings& settings = global->settings;
    s.masterServer = masterServerFromGlobal();
    s.internetPort = static_cast<uint16_t>(settings.internetPort);
    s.maxPlayers = settings.maxPlayers;
    s.heartbeatValue = settings.heartbeatValue;
    // strnlen is bounded by the array size, so text that fills the whole fixed buffer with no
    // closing zero is still read only up to the buffer's end.
    s.heartbeatText.assign(settings.heartbeatText, strnlen(settings.heartbeatText, sizeof settings.heartbeatText));
    s.worldMapPosition = Vector3{settings.worldMapPosition[0], settings.worldMapPosition[1], settings.worldMapPosition[2]};
    const ProfileData& profile = global->profileManager.current();
    s.playerName.assign(profile.profileName, strnlen(profile.profileName, sizeof profile.profileName));
    s.language = qel ? qel->defaultLanguage : 0;
    return s;
}

NetAddress ContextNetManager::NetSettings::masterServerFromGlobal()
{
    if (!global)
        return NetAddress();
    // family (2 bytes, little-endian), port (big-endian), IPv4 (big-endian)
    const uint8_t* a = global->settings.masterServerAddress;
    // Bytes 0 and 1 are not read. For example, a[2..3] = 0x1F,0x90 gives port 0x1F90 = 8080, and
    // a[4..7] = 192,168,0,1 gives IP 0xC0A80001.
    return NetAddress::fromIpAndPort(uint32_t(a[4]) << 24 | uint32_t(a[5]) << 16 | uint32_t(a[6]) << 8 | a[7],
                                     static_cast<uint16_t>(a[2] << 8 | a[3]));
}

ContextNetManager* ContextNetManager::running() { return global ? global->netManager : nullptr; }

// heartbeatPeriod starts at the unregistered period; a registration reply replaces it in
// onMasterReply.
ContextNetManager::ContextNetManager(int gameTypeIn, bool bFriends, bool bNoMatch, SessionRoleFactory& roles,
                                     const NetSettings& settings)
    : gameType(gameTypeIn), bFriendsGame(bFriends), bDoNotMatch(bNoMatch),
      heartbeatPeriod(MSM::HEARTBEAT_PERIOD_UNREGISTERED), netSettings(settings), roleFactory(roles)
{
    qelLog("ContextNetManager::ContextNetManager", "Starting net manager for gametype %d, bFriendsGame=%d, bDoNotMatch=%d",
           gameType, bFriendsGame, bDoNotMatch);
    bDeleteWhenDone = true;
    bEscapeCloses = false;
    // The 800x600 fallback is used without graphics. Buttons sit relative to the centre: with
    // 800x600, Cancel lands at (100-400, 50-300) = (-300, -250).
    float w = 800.0f, h = 600.0f;
    if (qel && qel->pQelGraphics) {
        w = static_cast<float>(qel->pQelGraphics->logicalWidth);
        h = static_cast<float>(qel->pQelGraphics->logicalHeight);
    }
    statusView = new MessageViewer();
    addChild(statusView);
    buttonCancel = new MenuItemButton(100.0f - w / 2, 50.0f - h / 2, 0.0f, text(textid::CANCEL));
    buttonCancel->setWidth(160);
    // Try Again and Start Anyway share one spot. onStateChange hides both, and each is shown only
    // in a state of its own.
    buttonTryAgain = new MenuItemButton(0.0f, 50.0f - h / 2, 0.0f, text(textid::TRYAGAIN));
    buttonStartAnyway = new MenuItemButton(0.0f, 50.0f - h / 2, 0.0f, text(textid::STARTANYWAY));
    addChild(buttonCancel);
    addChild(buttonTryAgain);
    addChild(buttonStartAnyway);
    auto* bars = qel && qel->pResourceManager
                     ? dynamic_cast<Texture*>(qel->pResourceManager->find("percentageBar", false))
                     : nullptr;
    // The bar needs the texture with at least two skins; otherwise timeoutBar stays null and
    // tickContents skips it.
    if (bars && bars->skins.size() >= 2) {
        timeoutBar = new ProgressBar(bars, 0, 1, false);
        timeoutBar->setPosition(0.0f, 50.0f - h / 2, 0.0f);
        timeoutBar->bHidden = true;
        addChild(timeoutBar);
    }
    if (global) {
        global->profileManager.newHighScoreSlot = -1;
        // Makes running() return this manager. The destructor clears the pointer only while it
        // still points here.
        global->netManager = this;
    }
    // Runs from the constructor, so the first state, socket and roles exist before the first tick.
    // A failure leaves the manager stopped, with its reason as a status line.
    start();
}

ContextNetManager::~ContextNetManager()
{
    // reset also unregisters an internet session while its socket is still open.
    reset();
    if (global && global->netManager == this)
        global->netManager = nullptr;
}

SessionRoleFactory::RoleArguments ContextNetManager::roleArguments() const
{
    return {PRODUCT_CODE, parseDouble(PRODUCT_VERSION), netSettings.playerName, gameType};
}

std::string ContextNetManager::getNetRecordingFolder() { return getUserDataFolder(false); }

// A product code X gives "crash.X.net".
std::string ContextNetManager::getNetRecordingFileName() { return std::string("crash.") + PRODUCT_CODE + ".net"; }

std::string ContextNetManager::getNetRecordingPath() { return getNetRecordingFolder() + getNetRecordingFileName(); }

// fromEnd 0 is the newest line. With lines {a, b, c}, fromEnd 1 reads index 3-1-1 = 1, "b";
// fromEnd 3 or more returns the shared empty string.
const std::string& ContextNetManager::statusLine(int fromEnd) const
{
    static const std::string none;
    int n = static_cast<int>(statusView->lines.size());
    return fromEnd < n ? statusView->lines[static_cast<size_t>(n - 1 - fromEnd)] : none;
}

void ContextNetManager::addLine(const std::string& line) { statusView->addMessage(line); }

std::string ContextNetManager::roleFailureLine(const char* role, const std::string& text)
{
    // Network text is stripped and bounded, then passed only as an argument to the fixed "%s
    // failure: %s" format, never as the format itself.
    return formatString("%s failure: %s", role, OutsideText::stripped(text, NetHost::MESSAGE_TEXT_BOUND).c_str());
}

void ContextNetManager::addRoleFailure(const char* role, const std::string& text) { addLine(roleFailureLine(role, text)); }

void ContextNetManager::addTextLine(int textId) { addLine(text(textId)); }

// Setting both makes the bar start full, since the share is timeLeft over timeTotal.
void ContextNetManager::setTimeout(double seconds) { timeLeft = timeTotal = seconds; }

// All state changes in this file pass through here.
void ContextNetManager::enterState(int newState) { setState(newState, 0.0, true); }

void ContextNetManager::failed(const std::string& why)
{
    // The reason goes in before the stop, so it appears above the stop line that onStateChange
    // adds.
    addLine(why);
    enterState(STATE_STOPPED);
}

void ContextNetManager::start()
{
    // reset comes first, so Try Again drops the previous roles, socket and session id before new
    // ones are made.
    reset();
    statusView->clearMessages();
    switch (gameType) {
    case GAME_LOCAL:
        startLocalGame(1);
        break;
    case GAME_LOCAL_TWO_PLAYERS:
        startLocalGame(2);
        break;
    case GAME_LAN:
        if (!openMatchSocket(0, true))
            return;
        peerAddress = NetAddress::fromIpAndPort(0xFFFFFFFFu, LAN_PORT);
        enterState(STATE_CREATE_CLIENT);
        break;
    case GAME_INTERNET:
        // Internet games bind the configured port without broadcast, then register.
        if (!openMatchSocket(netSettings.internetPort, false))
            return;
        enterState(STATE_REGISTER);
        break;
    case GAME_PLAYBACK: {
        std::string error;
        // The factory fills error when it cannot open the recording.
        client = roleFactory.startPlayback(roleArguments(), getNetRecordingPath(), error);
        if (!client) {
            failed(error);
            return;
        }
        enterState(STATE_PLAY);
        break;
    }
    default:
        failed(formatString("Unknown game type %d", gameType));
        break;
    }
}

void ContextNetManager::reset()
{
    qelLog("ContextNetManager::reset", "Resetting...");
    // The map is a raw child pointer: it is unlinked before deletion so the children list holds no
    // freed object.
    if (worldMap) {
        removeChild(worldMap);
        delete worldMap;
        worldMap = nullptr;
    }
    // Roles are released before the socket, because servers and clients may have been given
    // matchSocket.get() as their connection.
    client.reset();
    client2.reset();
    server.reset();
    bHost = 0;
    // Only internet sessions registered with the master, and only while the socket still exists to
    // send the notice.
    if (gameType == GAME_INTERNET && matchSocket)
        sendUnregister();
    matchSocket.reset();
    // A fresh session id per reset, so later heartbeats describe a new session.
    sessionId = NetHost::drawUID();
    qelLog("ContextNetManager::reset", "Reset OK.");
}

bool ContextNetManager::openMatchSocket(uint16_t port, bool bBroadcast)
{
    // Each step runs only if the ones before returned 0. On failure the new socket is dropped and
    // matchSocket keeps whatever it held.
    auto socket = std::make_unique<UdpSocket>();
    int error = socket->create();
    if (!error)
        error = socket->setNonBlocking();
    if (!error && bBroadcast)
        error = socket->setBroadcast(true);
    if (!error)
        error = socket->bind(0, port);
    if (error) {
        failed(formatString("Could not open UDP port %d: %s", port, UdpSocket::errorName(error).c_str()));
        return false;
    }
    matchSocket = std::move(socket);
    return true;
}

bool ContextNetManager::startServer(int maxClients, const SessionRoleFactory::Connection& connection)
{
    std::string error;
    server = roleFactory.startServer(roleArguments(), maxClients, connection, error);
    if (!server) {
        failed(roleFailureLine("SERVER", error));
        return false;
    }
    return true;
}

void ContextNetManager::startLocalGame(int clients)
{
    // Both the server and every client use their own "localhost" connection; clients reach the
    // server at LOCALHOST on its port.
    if (!startServer(clients, {"localhost", 0, nullptr}))
        return;
    NetAddress serverAddress = NetAddress::fromIpAndPort(NetAddress::LOCALHOST, server->getPort());
    for (int i = 0; i < clients; ++i) {
        std::string error;
        auto role = roleFactory.startClient(roleArguments(), {"localhost", 0, nullptr}, serverAddress, i == 1, error);
        if (!role) {
            failed(roleFailureLine("CLIENT", error));
            return;
        }
        (i == 0 ? client : client2) = std::move(role);
    }
    enterState(STATE_WAIT_FOR_LOCAL_CLIENT);
}

void ContextNetManager::startServerAlone()
{
    // The server gets matchSocket, the socket the heartbeats go out on. It is used both for Start
    // Anyway and for bDoNotMatch right after registration.
    bHost = 1;
    if (!startServer(netSettings.maxPlayers, {"", 0, matchSocket.get()}))
        return;
    enterState(STATE_CREATE_CLIENT);
}

void ContextNetManager::createClient()
{
    std::string error;
    // The host's client opens its own connection to its server at LOCALHOST (port 0 if no server
    // exists). Other clients share matchSocket and aim at peerAddress, the broadcast address or
    // the matched peer.
    if (bHost) {
        NetAddress local = NetAddress::fromIpAndPort(NetAddress::LOCALHOST, server ? server->getPort() : 0);
        client = roleFactory.startClient(roleArguments(), {"0.0.0.0", 0, nullptr}, local, false, error);
    } else {
        client = roleFactory.startClient(roleArguments(), {"", 0, matchSocket.get()}, peerAddress, false, error);
    }
    if (!client) {
        failed(roleFailureLine("CLIENT", error));
        return;
    }
    enterState(STATE_WAIT_FOR_LOCAL_CLIENT);
}

void ContextNetManager::becomeLanServer()
{
    addTextLine(textid::NETMANAGERCREATESERVER);
    // The failed broadcast client and its socket are dropped, and the socket is reopened on
    // LAN_PORT with broadcast. Clients broadcast to that port, so they can reach this server.
    client.reset();
    bHost = 1;
    matchSocket.reset();
    if (!openMatchSocket(LAN_PORT, true))
        return;
    if (!startServer(LAN_MAX_CLIENTS, {"", 0, matchSocket.get()}))
        return;
    enterState(STATE_WAIT_FOR_REMOTE_CLIENT);
}

void ContextNetManager::scheduleHeartbeat() { nextHeartbeat = now() + MSM::HEARTBEAT_AFTER_JOIN; }

void ContextNetManager::sendHeartbeat(bool bReplyRequested, bool bServerRunning)
{
    // A heartbeat that asks for a reply is only sent with no server running, and a running server
    // must exist.
    qelAssert(!(bReplyRequested && bServerRunning), "!bReplyRequested", "ContextNetManager::sendHeartbeat");
    qelAssert(!bServerRunning || server != nullptr, "server!=NULL", "ContextNetManager::sendHeartbeat");
    // Without a socket nothing is sent, but the next heartbeat time and any registration timeout
    // are still set.
    if (matchSocket) {
        MSM::Heartbeat h;
        h.sessionId = sessionId;
        h.bServerRunning = bServerRunning;
        h.bReplyRequested = bReplyRequested;
        h.bDoNotMatch = bDoNotMatch;
        h.language = netSettings.language;
        h.productCode = PRODUCT_CODE;
        h.version = parseDouble(PRODUCT_VERSION);
        h.bFriendsGame = bFriendsGame;
        h.location = netSettings.worldMapPosition;
        h.settingsValue = netSettings.heartbeatValue;
        h.players = bServerRunning ? server->getClientCount() : 0;
        h.maxPlayers = netSettings.maxPlayers;
        h.settingsText = netSettings.heartbeatText.substr(0, MSM::SETTINGS_TEXT_BOUND);
        Packet packet(Packet::PACKET_NETWORK, -1);
        MSM::serializeHeartbeat(packet, h);
        matchSocket->sendTo(packet.getData(), packet.getLength(), netSettings.masterServer.getIP(),
                            netSettings.masterServer.getPort());
    }
    // With a reply requested, the registration timeout restarts; when it runs out, onTimeout
    // resends until the attempts are used up.
    nextHeartbeat = now() + heartbeatPeriod;
    if (bReplyRequested)
        setTimeout(MSM::REGISTRATION_TIMEOUT);
}

void ContextNetManager::sendUnregister()
{
    if (!matchSocket)
        return;
    Packet packet(Packet::PACKET_NETWORK, -1);
    MSM::writeUnregister(packet);
    matchSocket->sendTo(packet.getData(), packet.getLength(), netSettings.masterServer.getIP(),
                        netSettings.masterServer.getPort());
}

void ContextNetManager::sendProbe(const NetAddress& address)
{
    if (matchSocket) {
        Packet packet(Packet::PACKET_NETWORK, -1);
        MSM::writeProbe(packet);
        matchSocket->sendTo(packet.getData(), packet.getLength(), address.getIP(), address.getPort());
    }
    qelLog("ContextNetManager::sendProbe", "Sent probe to %s.", address.toString().c_str());
}

void ContextNetManager::onInGameMasterServerPacket(Packet& packet)
{
    qelLog("ContextNetManager::onInGameMasterServerPacket", "Got in-game packet (t=%.3lf).", now());
    MSM::Reply reply;
    // Only match replies are acted on here, and only those naming this side as host; anything else
    // is dropped.
    if (!MSM::readReply(packet, reply) || reply.kind != MSM::KIND_MATCH)
        return;
    if (!reply.bHost) {
        qelLog("ContextNetManager::onInGameMasterServerPacket", "Duplicate packet?");
        return;
    }
    sendProbe(reply.peer);
    // The next heartbeat waits HEARTBEAT_AFTER_IN_GAME_MATCH rather than the usual period.
    nextHeartbeat = now() + MSM::HEARTBEAT_AFTER_IN_GAME_MATCH;
}

// Datagrams from anyone but the master server (IP and port) are dropped unread.
void ContextNetManager::pollMasterServer()
{
    uint8_t buffer[2048];
    // At most 64 datagrams per call. Socket and state are checked again on each pass because
    // onMasterReply can leave these states or stop, which closes the socket.
    for (int i = 0; i < 64 && matchSocket && (state == STATE_REGISTER || state == STATE_WAIT_FOR_MATCH); ++i) {
        int length = 0, error = 0;
        uint32_t ip = 0;
        uint16_t port = 0;
        // Anything but a datagram, whether nothing waiting or an error, ends the poll for this
        // frame.
        if (matchSocket->receiveFrom(buffer, sizeof buffer, length, ip, port, error) != UdpSocket::Receive::Datagram)
            return;
        if (!MSM::isFromMaster(NetAddress::fromIpAndPort(ip, port), netSettings.masterServer))
            continue;
        // The datagram is copied into a packet of its exact length and rewound before reading.
        Packet packet(Packet::PACKET_NETWORK, length);
        packet.doBytes(buffer, length);
        packet.rewindToRead();
        onMasterReply(packet);
    }
}

void ContextNetManager::onMasterReply(Packet& packet)
{
    MSM::Reply reply;
    if (!MSM::readReply(packet, reply)) {
        qelLog("ContextNetManager::onMasterReply", "Ignored a damaged reply.");
        return;
    }
    // Each reply kind counts only in its own state; any other combination is ignored.
    if (state == STATE_REGISTER && reply.kind == MSM::KIND_REGISTERED) {
        addTextLine(textid::NETMANAGERREGISTRATIONOK);
        // From here heartbeats use the master's period, passed through usablePeriod, instead of
        // the unregistered one.
        heartbeatPeriod = MSM::usablePeriod(reply.heartbeatPeriod);
        nextHeartbeat = now() + heartbeatPeriod;
        // With bDoNotMatch the server starts at once instead of waiting for a match.
        if (bDoNotMatch)
            startServerAlone();
        else
            enterState(STATE_WAIT_FOR_MATCH);
    } else if (state == STATE_REGISTER && reply.kind == MSM::KIND_ERROR) {
        qelLog("ContextNetManager::onMasterReply", "Master server error: %s", reply.errorText.c_str());
        // The master's error text goes in only as the argument of the table's text.
        addLine(textWith(textid::NETMANAGERRECEIVEDERROR, reply.errorText));
        enterState(STATE_STOPPED);
    } else if (state == STATE_WAIT_FOR_MATCH && reply.kind == MSM::KIND_MATCH) {
        onMatch(reply.peer, reply.bHost, reply.location);
    }
}

void ContextNetManager::onMatch(const NetAddress& peer, bool bHostHere, const Vector3& location)
{
    bHost = bHostHere;
    peerAddress = peer;
    addLine(textWith(textid::NETMANAGERMATCHEDWITH, peer.toString()));
    // The map is created on the first match and reused, with a new pushpin, for later ones.
    if (!worldMap) {
        worldMap = new WorldMap(0.0f, -140.0f, 0.0f, 0.5f, 1);
        addChild(worldMap);
    }
    worldMap->placePushpin(location.x, location.y, location.z);
    // Both sides probe the peer. A non-host waits REMOTE_HOST_WAIT before creating its client; a
    // host starts its server on matchSocket.
    sendProbe(peer);
    if (!bHost) {
        addTextLine(textid::NETMANAGERREMOTEHOST);
        enterState(STATE_REMOTE_HOST);
        return;
    }
    addTextLine(textid::NETMANAGERLOCALHOST);
    qelAssert(server == nullptr, "server==NULL", "ContextNetManager::tickContents");
    if (startServer(netSettings.maxPlayers, {"", 0, matchSocket.get()}))
        enterState(STATE_WAIT_FOR_REMOTE_CLIENT);
}

void ContextNetManager::onStateChange()
{
    qelLog("ContextNetManager::onStateChange", "State=%d", state);
    // The shared clearing comes before the switch, so a timeout set by the new state's case is
    // kept.
    timeLeft = timeTotal = 0.0;
    attempt = 0;
    for (MenuItemButton* b : {buttonTryAgain, buttonStartAnyway}) {
        b->bHidden = true;
        b->bDisabled = true;
    }
    switch (state) {
    case STATE_REGISTER:
        addTextLine(textid::NETMANAGERREGISTERING);
        // Sending with a reply request starts the registration timeout.
        sendHeartbeat(true, false);
        break;
    case STATE_WAIT_FOR_MATCH:
        addTextLine(textid::NETMANAGERWAITINGFORMATCH);
        setTimeout(MSM::MATCH_TIMEOUT);
        break;
    case STATE_WAIT_FOR_REMOTE_CLIENT:
        addTextLine(textid::NETMANAGERWAITINGFORREMOTE);
        // A LAN server waits without a timeout and offers Try Again; an internet host stops after
        // HOST_WAIT_FOR_CLIENT.
        if (gameType == GAME_LAN) {
            buttonTryAgain->bHidden = false;
            buttonTryAgain->bDisabled = false;
        } else {
            setTimeout(MSM::HOST_WAIT_FOR_CLIENT);
        }
        break;
    case STATE_REMOTE_HOST:
        setTimeout(MSM::REMOTE_HOST_WAIT);
        break;
    case STATE_CREATE_CLIENT:
        addTextLine(textid::NETMANAGERCREATELOCAL);
        // createClient enters another state itself, so a second onStateChange runs inside this
        // one.
        createClient();
        break;
    case STATE_WAIT_FOR_LOCAL_CLIENT:
        addTextLine(textid::NETMANAGERWAITLOCALCONNECT);
        setTimeout(LOCAL_CONNECT_TIMEOUT);
        break;
    case STATE_PLAY:
        addTextLine(textid::NETMANAGERPLAY);
        break;
    case STATE_STOPPED:
        addTextLine(textid::STOP);
        // onStopped ends with reset, so the stopped state holds no roles or socket.
        onStopped();
        break;
    default:
        break;
    }
}

// Runs once when the countdown reaches zero. States not listed here have no timeout of their own.
void ContextNetManager::onTimeout()
{
    switch (state) {
    case STATE_REGISTER:
        // attempt is zeroed on entering the state. If REGISTRATION_ATTEMPTS were 3, attempts 1 and
        // 2 resend and restart the timeout, and the third stops.
        ++attempt;
        addLine(formatString(text(textid::NETMANAGERATTEMPTNORESPONSE), attempt));
        if (attempt < MSM::REGISTRATION_ATTEMPTS) {
            sendHeartbeat(true, false);
        } else {
            addTextLine(textid::NETMANAGERRUNWIZARD);
            enterState(STATE_STOPPED);
        }
        break;
    case STATE_WAIT_FOR_MATCH:
        addTextLine(textid::NETMANAGERNOGAMES1);
        addTextLine(textid::NETMANAGERNOGAMES2);
        addTextLine(textid::NETMANAGERNOGAMES3);
        // The state stays as it is: polling and heartbeats go on, and Start Anyway lets this side
        // serve alone.
        buttonStartAnyway->bHidden = false;
        buttonStartAnyway->bDisabled = false;
        break;
    case STATE_WAIT_FOR_REMOTE_CLIENT:
        enterState(STATE_STOPPED);
        break;
    case STATE_REMOTE_HOST:
        // The client to the matched host is created only after the REMOTE_HOST_WAIT has run out.
        enterState(STATE_CREATE_CLIENT);
        break;
    case STATE_WAIT_FOR_LOCAL_CLIENT:
        // A LAN client that heard no server takes over as server; every other case stops.
        if (gameType == GAME_LAN && !bHost)
            becomeLanServer();
        else
            enterState(STATE_STOPPED);
        break;
    default:
        break;
    }
}

void ContextNetManager::onStopped()
{
    buttonTryAgain->bHidden = true;
    buttonTryAgain->bDisabled = true;
    if (global && global->contextManager)
        if (auto* ring = dynamic_cast<RadialRingEffect*>(global->contextManager->pRingEffect))
            ring->target = 0.0f;
    // The game-over screen follows only a one-player local game whose client quit with
    // QUIT_GAME_OVER. This is checked before reset releases client.
    if (gameType == GAME_LOCAL && client && client->getQuitReason() == QUIT_GAME_OVER && global &&
        global->contextManager)
        if (Context* scores = roleFactory.makeGameOverScreen())
            global->contextManager->addContext(scores);
    // Local games are marked done. Network games keep the stopped screen with its lines and
    // Cancel.
    if (gameType == GAME_LOCAL || gameType == GAME_LOCAL_TWO_PLAYERS)
        bDone = true;
    reset();
}

void ContextNetManager::onEnter(bool bFirstTime)
{
    // Music fades only on first entry. bTickWhilePaused is set for LAN and internet games and
    // cleared for the others.
    if (bFirstTime && qel && qel->pQelAudio)
        qel->pQelAudio->fadeMusic(0.0f, 1.0);
    if (qel)
        qel->bTickWhilePaused = gameType == GAME_LAN || gameType == GAME_INTERNET;
}

void ContextNetManager::onExit(bool bFinished)
{
    // Menu music comes back only when the manager finished, not when another context covers it.
    if (!bFinished || !qel || !qel->pQelAudio || !qel->pResourceManager)
        return;
    if (auto* music = dynamic_cast<SoundStream*>(qel->pResourceManager->find("musicMenu", false)))
        qel->pQelAudio->playMusic(music);
}

// The roles tick in a fixed order: server, the manager's own screen, client,
// second client, so that the server has handled its input before the clients
// run in the same frame.
void ContextNetManager::tickContents(double time, double dt)
{
    // now() reads currentTime, so every timing decision in this frame uses this tick's time.
    currentTime = time;
    if (server)
        server->tick(time, dt);
    bool bPlaying = state == STATE_PLAY;
    // While playing, the manager's own screen is not ticked and shows no pointer or menu
    // background.
    bShowMousePointer = !bPlaying;
    pUnderLayer = bPlaying || !global ? nullptr : global->menuBackground;
    if (!bPlaying)
        QelBase::tick(time, dt);
    if (client)
        client->tick(time, dt);
    if (client2)
        client2->tick(time, dt);
    // The bar shows for any frame that starts with time left. For example, timeTotal 5 and
    // timeLeft 2 after the step gives a share of 0.4.
    bTimeoutBarShown = timeLeft > 0.0;
    if (timeLeft > 0.0) {
        timeLeft -= dt;
        timeoutShare = timeTotal > 0.0 ? static_cast<float>(std::max(timeLeft, 0.0) / timeTotal) : 0.0f;
        // Fires once per timeout, unless onTimeout sets a new one, as a registration resend does.
        if (timeLeft <= 0.0)
            onTimeout();
    }
    if (timeoutBar) {
        timeoutBar->bHidden = !bTimeoutBarShown;
        timeoutBar->setValue(timeoutShare);
    }
    bool bQuitHandled = tickSessionState();
    // Buttons are skipped in the frame a quit was handled, and while a client has a node.
    if (!bQuitHandled && (!client || !client->hasNode()))
        checkButtons();
}

// True when a quit of the client was handled.
bool ContextNetManager::tickSessionState()
{
    switch (state) {
    case STATE_REGISTER:
        pollMasterServer();
        break;
    case STATE_WAIT_FOR_MATCH:
        pollMasterServer();
        // The state is checked again because the poll may have moved on.
        if (state == STATE_WAIT_FOR_MATCH && now() >= nextHeartbeat)
            sendHeartbeat(false, false);
        break;
    case STATE_WAIT_FOR_REMOTE_CLIENT:
        // The host creates its own client only once its server has a node.
        if (server && server->hasNode())
            enterState(STATE_CREATE_CLIENT);
        break;
    case STATE_WAIT_FOR_LOCAL_CLIENT:
        qelAssert(client != nullptr, "client!=NULL", "ContextNetManager::tickContents");
        if (client->hasNode())
            enterState(STATE_PLAY);
        break;
    case STATE_PLAY:
        return tickPlay();
    default:
        break;
    }
    return false;
}

bool ContextNetManager::tickPlay()
{
    // In play, heartbeats go out only for an internet server with free slots, reporting it as
    // running with its player count; a full server stays silent.
    if (gameType == GAME_INTERNET && server && server->getClientCount() < server->getMaxClients() &&
        now() >= nextHeartbeat)
        sendHeartbeat(false, true);
    // A quit reason of 0 means the client is still playing.
    if (!client || client->getQuitReason() == 0)
        return false;
    addLine(client->getQuitReasonText());
    enterState(STATE_STOPPED);
    return true;
}

void ContextNetManager::checkButtons()
{
    // The buttons are tried in order, and at most one click is handled per tick.
    if (buttonCancel->takeClicked())
        bDone = true;
    else if (buttonTryAgain->takeClicked())
        start();
    else if (buttonStartAnyway->takeClicked())
        startServerAlone();
}

void ContextNetManager::renderContents()
{
    // The server draws first, even after the manager is done. While a client has a node the game
    // is drawn instead of the menu screen, with client2 drawn after client.
    if (server)
        server->render();
    if (bDone)
        return;
    if (client && client->hasNode()) {
        client->render();
        if (client2)
            client2->render();
        return;
    }
    Context::renderContents();
}
