/*
 * Runs a local game session, server and client, under a session manager, and lets a test push
 * forged messages into the client. It then checks that the client either plays on or leaves, and
 * frees every object it made. SetUp creates a profile and brings the session into play, closing
 * the server's overlay with Escape taps. frame advances the engine by FRAME, then ticks and draws
 * the manager. Before each frame or message, watchClientObjects gives each new client object an
 * ObjectPointer, and endAndExpectReleased counts the pointers still set once the manager is gone.
 * The recording helpers replay a recorded session up to the refused message.
 */
#include "support/HostileServerFixture.h"
#include "app/Global.h"
#include "engine/KeyCode.h"
#include "engine/MemoryIniFile.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "game/GameController.h"
#include "game/MyRootObject.h"
#include "game/PlayerInfo.h"
#include "game/RoleSession.h"
#include "net/Node.h"
#include "net/QelNetwork.h"
#include "player/PlayerObject.h"
#include "menus/MessageViewer.h"
#include <algorithm>
#include <gtest/gtest.h>

using CNM = ContextNetManager;

void HostileServerFixture::SetUp()
{
    GameSessionFixture::SetUp();
    // When set-up was skipped because the archive is missing, no profile or session is created.
    if (IsSkipped())
        return;
    global->profileManager.createProfile("Pilot");
    startSession();
}

void HostileServerFixture::startSession()
{
    manager = std::make_unique<CNM>(CNM::GAME_LOCAL, false, false, roles);
    // The manager gets up to 50 frames to reach play, and the assertion stops the test if it has
    // not.
    for (int i = 0; i < 50 && manager->state != CNM::STATE_PLAY; ++i)
        frame();
    ASSERT_EQ(manager->state, CNM::STATE_PLAY);
    server = &static_cast<RoleSession<ServerRole>*>(manager->server.get())->get();
    client = &static_cast<RoleSession<ClientRole>*>(manager->client.get())->get();
    // While the server's root shows an overlay, Escape is down for two frames in every eight (i %
    // 8 of 0 or 1), so each press is a fresh down edge; the loop gives up after 600 frames.
    for (int i = 0; i < 600 && serverRoot()->contextOverlay; ++i) {
        qel->pQelInput->setKeyState(DIK_ESCAPE, i % 8 < 2);
        frame();
    }
    qel->pQelInput->setKeyState(DIK_ESCAPE, false);
    // Eight settling frames follow the release, and then the client must have a ship.
    frames(8);
    ASSERT_NE(clientShip(), nullptr);
}

void HostileServerFixture::frame()
{
    // Objects are watched before the frame, so any made since the last call are tracked before the
    // frame can delete them.
    watchClientObjects();
    qel->pQelInput->poll();
    advance(FRAME);
    manager->tickContents(qel->getTime(), FRAME);
    manager->renderContents();
}

void HostileServerFixture::frames(int count)
{
    for (int i = 0; i < count; ++i)
        frame();
}

void HostileServerFixture::send(const ForgedMessage& message)
{
    watchClientObjects();
    Node* node = server->findNodeByUID(client->hostUID);
    ASSERT_NE(node, nullptr);
    // What the server has written so far reaches the client first; then the
    // message, which the client takes at once. The server then numbers on
    // after the objects the client made of it, as if it had made them itself.
    asServer([this] { server->flushOutgoing(); });
    serviceBoth();
    server->sendToNode(message.packet(), node);
    serviceBoth();
    if (client->quitReason == NetRole::QUIT_NONE)
        server->nextObjectUID = client->nextObjectUID;
}

bool HostileServerFixture::deliver(const ForgedMessage& message)
{
    watchClientObjects();
    asServer([this] { server->flushOutgoing(); });
    serviceBoth();
    // Unlike send, the bytes skip the connection: they go into a packet that processPacket reads
    // under the client's role, so the message's effect is known on return.
    std::vector<uint8_t> bytes = message.bytes();
    Packet packet(Packet::PACKET_NETWORK, static_cast<int>(bytes.size()));
    packet.doBytes(bytes.data(), static_cast<int>(bytes.size()));
    packet.rewindToRead();
    NetRole* previous = qel->pQelNetwork->THEROLE;
    qel->pQelNetwork->THEROLE = client;
    client->processPacket(&packet);
    qel->pQelNetwork->THEROLE = previous;
    if (client->quitReason == NetRole::QUIT_NONE)
        server->nextObjectUID = client->nextObjectUID;
    // True when the client did not flag the message as rejected.
    return !client->bMessageRejected;
}

void HostileServerFixture::serviceBoth()
{
    NetRole* previous = qel->pQelNetwork->THEROLE;
    // Each role services under itself as the current role, server first, and the earlier role is
    // put back afterwards.
    qel->pQelNetwork->THEROLE = server;
    server->service();
    qel->pQelNetwork->THEROLE = client;
    client->service();
    qel->pQelNetwork->THEROLE = previous;
}

void HostileServerFixture::asServer(const std::function<void()>& body)
{
    NetRole* previous = qel->pQelNetwork->THEROLE;
    qel->pQelNetwork->THEROLE = server;
    body();
    qel->pQelNetwork->THEROLE = previous;
}

bool HostileServerFixture::clientAlive() const
{
    // The client counts as alive only while the manager exists, is playing and still holds its
    // client session.
    return manager && client && manager->state == CNM::STATE_PLAY && manager->client;
}

void HostileServerFixture::watchClientObjects()
{
    if (!clientAlive())
        return;
    for (auto& [id, object] : client->objectMap) {
        // insert fails for an address already seen, so each object gets only one pointer however
        // often this runs.
        if (!watchedObjects.insert(object).second)
            continue;
        watched.push_back(std::make_unique<ObjectPointer>());
        watched.back()->set(object);
    }
}

bool HostileServerFixture::hasLine(const std::string& line) const
{
    const auto& lines = manager->statusView->lines;
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

void HostileServerFixture::expectLeftAndReleased(int quitReason)
{
    // The client gets up to 16 frames to leave play before the state is checked.
    for (int i = 0; i < 16 && manager->state == CNM::STATE_PLAY; ++i)
        frame();
    EXPECT_EQ(manager->state, CNM::STATE_STOPPED);
    EXPECT_TRUE(hasLine(NetRole::getQuitReasonText(quitReason))) << "the quit reason is shown";
    endAndExpectReleased();
}

void HostileServerFixture::expectPlayingAndReleased()
{
    ASSERT_TRUE(clientAlive());
    EXPECT_EQ(client->quitReason, NetRole::QUIT_NONE);
    endAndExpectReleased();
}

void HostileServerFixture::endAndExpectReleased()
{
    watchClientObjects();
    // Resetting the manager ends both sessions, and the role pointers into it are cleared with it.
    manager.reset();
    server = nullptr;
    client = nullptr;
    size_t alive = 0;
    for (auto& pointer : watched)
        alive += pointer->get() != nullptr;
    EXPECT_EQ(alive, 0u) << "objects of the session outlived it";
    watched.clear();
    watchedObjects.clear();
}

void HostileServerFixture::recordSessions(bool bRecord)
{
    if (bRecord)
        qel->bDebugLocked = false;
    qel->pUserConfig->setBool("Net", "bRecordSession", bRecord);
}

std::string HostileServerFixture::playBackRecording(int maxFrames)
{
    // The log's length is taken first, so only the text written during playback is returned.
    size_t before = logText().size();
    manager = std::make_unique<CNM>(CNM::GAME_PLAYBACK, false, false, roles);
    EXPECT_EQ(manager->state, CNM::STATE_PLAY);
    if (manager->state != CNM::STATE_PLAY)
        return logText().substr(before);
    // A playback manager has only a client, so server stays null and the server-side helpers
    // cannot be used during playback.
    server = nullptr;
    client = &static_cast<RoleSession<ClientRole>*>(manager->client.get())->get();
    for (int i = 0; i < maxFrames && manager->state == CNM::STATE_PLAY; ++i)
        frame();
    EXPECT_EQ(manager->state, CNM::STATE_STOPPED) << "the playback ended";
    return logText().substr(before);
}

std::string HostileServerFixture::recordAndPlayBack(const ForgedMessage& message)
{
    constexpr int MAX_PLAYBACK_FRAMES = 4000;
    send(message);
    // The forged message must make the client leave as disconnected; the recording's playback must
    // then stop at the same message and log that it does.
    expectLeftAndReleased(NetRole::QUIT_DISCONNECTED);
    std::string log = playBackRecording(MAX_PLAYBACK_FRAMES);
    EXPECT_TRUE(hasLine(NetRole::getQuitReasonText(NetRole::QUIT_DISCONNECTED))) << "ended at the refused message";
    EXPECT_NE(log.find("Playback ends at a message that cannot be followed"), std::string::npos) << log.substr(0, 3000);
    return log;
}

MyRootObject* HostileServerFixture::serverRoot() const { return static_cast<MyRootObject*>(server->root); }
MyRootObject* HostileServerFixture::clientRoot() const
{
    // Null once the client session is gone, so each lookup below also returns null then.
    return clientAlive() ? static_cast<MyRootObject*>(client->root) : nullptr;
}

GameController* HostileServerFixture::clientController() const
{
    return clientRoot() ? clientRoot()->gameController : nullptr;
}

PlayerInfo* HostileServerFixture::clientPlayer() const
{
    return clientRoot() ? clientRoot()->findPlayerInfo(client->hostUID) : nullptr;
}

PlayerObject* HostileServerFixture::clientShip() const
{
    PlayerInfo* player = clientPlayer();
    // dynamic_cast gives null when the player's ship is not a PlayerObject.
    return player ? dynamic_cast<PlayerObject*>(player->ship.get()) : nullptr;
}
