#pragma once
#include "engine/ObjectPointer.h"
#include "game/ClientRole.h"
#include "game/ServerRole.h"
#include "support/ForgedMessage.h"
#include "support/GameSessionFixture.h"
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

class GameController;
class MyRootObject;
class PlayerInfo;
class PlayerObject;

// A one-player session of the game's own roles in this process, past the
// story pages, whose server turns hostile: the test sends the client
// hand-written messages through the server's connection. Every frame ticks
// and draws both roles, as the program does.
class HostileServerFixture : public GameSessionFixture {
public:
    static constexpr double FRAME = 1.0 / 64.0;

    void SetUp() override;
    // A new session, past the story pages, with the client's ship in play.
    void startSession();
    void frame();
    void frames(int count);
    // The message reaches the client over the session's connection and is
    // taken at once; the server's numbering skips the ids of what it made.
    void send(const ForgedMessage& message);
    // The message is taken as a recording's is, from no peer: a refused one
    // is dropped and the client plays on. False when it was refused.
    bool deliver(const ForgedMessage& message);
    // The id the client gives the next object a message spawns.
    int nextId() const { return client->nextObjectUID; }
    // Runs the body with the server as the current role.
    void asServer(const std::function<void()>& body);
    // The client role exists: the manager still plays (a manager lets its
    // roles go once the session stops).
    bool clientAlive() const;
    // Watches every object the client has registered now; every frame and
    // every message sent does so while the client is alive.
    void watchClientObjects();
    // Within a few frames the session stops with the client's quit reason
    // given among the manager's lines; the session then ends and every
    // watched object is gone.
    void expectLeftAndReleased(int quitReason);
    // The manager shows the line.
    bool hasLine(const std::string& line) const;
    // The client is still playing; the session then ends and every watched
    // object is gone.
    void expectPlayingAndReleased();
    // The session ends; every watched object is gone.
    void endAndExpectReleased();
    // The client of every later session records it (the debug lock open), or
    // no longer does.
    void recordSessions(bool bRecord);
    // The last session's recording played back (game type 4) until the
    // playback stops, which it must within maxFrames; the log it wrote. The
    // playback's manager stays for the caller until endAndExpectReleased.
    std::string playBackRecording(int maxFrames);
    // The message, sent in the running session that the client records,
    // makes the client leave; the recording played back then ends at it,
    // with the quit reason shown and the log saying why. The log of the
    // playback.
    std::string recordAndPlayBack(const ForgedMessage& message);

    MyRootObject* serverRoot() const;
    MyRootObject* clientRoot() const;
    GameController* clientController() const;
    PlayerInfo* clientPlayer() const;
    PlayerObject* clientShip() const;

    ServerRole* server = nullptr;
    ClientRole* client = nullptr;
    std::vector<std::unique_ptr<ObjectPointer>> watched;
    std::unordered_set<const QelBase*> watchedObjects;

private:
    // Both roles take what reached them.
    void serviceBoth();
};
