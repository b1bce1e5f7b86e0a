// A server that turns hostile sends the client of the game's own roles
// hand-written messages that would corrupt the client's memory or end the
// program. The client refuses them, leaves the session with its quit reason
// when it can no longer mirror the server, and releases every object.
#include "bosses/BossEggCannon.h"
#include "bosses/BossEggCannonA.h"
#include "bosses/BossEggCannonB.h"
#include "bosses/BossInfinichickA.h"
#include "bosses/BossIronChefWithArms.h"
#include "bosses/CrabSegmentElectric.h"
#include "bosses/MotherZuv4Core.h"
#include "effects/OverlayBetaComment.h"
#include "effects/OverlayPause.h"
#include "enemies/Bubble.h"
#include "enemies/EggShell.h"
#include "enemies/Enemy.h"
#include "enemies/groups/EnemyGroup.h"
#include "enemies/Fence.h"
#include "enemies/Football.h"
#include "engine/NetRole.h"
#include "engine/RPC.h"
#include "engine/ResourceManager.h"
#include "engine/TreeLimits.h"
#include "game/GameClassIds.h"
#include "game/CollisionVolume.h"
#include "enemies/groups/EnemyGroupTimed.h"
#include "game/GameClassIdsEggCannon.h"
#include "game/GameClassIdsLastPlanets.h"
#include "game/GameController.h"
#include "game/MissileLauncher.h"
#include "game/motion/MotionSegment.h"
#include "game/motion/MotionSequencer.h"
#include "game/MyRootObject.h"
#include "game/PathTrack.h"
#include "game/PlayerInfo.h"
#include "game/RoleSession.h"
#include "net/QelNetwork.h"
#include "engine/MemoryIniFile.h"
#include "engine/Qel.h"
#include "player/AlliedGunship.h"
#include "player/BulletGatling.h"
#include "player/BulletSwarm1.h"
#include "player/BulletTaperGold.h"
#include "player/Dock.h"
#include "player/OutletCrazyBeam.h"
#include "player/OutletLightning.h"
#include "player/OutletPlasma.h"
#include "player/PlayerObject.h"
#include "player/SatelliteRocket.h"
#include "player/WeaponBeam.h"
#include "player/WeaponBoronRailgun.h"
#include "player/WeaponIonBlaster.h"
#include "player/WeaponVulcanChaingun.h"
#include "render/InterpolatedValue.h"
#include "render/MovingCamera.h"
#include "waves/Wave.h"
#include "waves/WaveDroidHorizontal.h"
#include "player/Weapon.h"
#include "support/HostileServerFixture.h"
#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <pthread.h>
#include <string>
#include <vector>

namespace {

constexpr uint32_t ADD_CHILD = 0x02468b57;
constexpr uint32_t DELETE_CHILDREN = 0xae3f6255;
constexpr uint32_t NET_DELETE = 0x4472ef3a;
constexpr int ROOT = 1;
constexpr float INF = std::numeric_limits<float>::infinity();

class HostileServerTest : public HostileServerFixture {
public:
    int weaponId() { return clientShip()->weapon->objectUID; }
    int launcherId() { return clientShip()->missileLauncher->objectUID; }
    int controllerId() { return clientController()->objectUID; }

    struct RecordedCase {
        const char* what;
        std::function<ForgedMessage(HostileServerTest&)> message;
    };
    // Each message, sent in a session of its own that the client records,
    // ends the playback of that recording where it stands; each playback's
    // log also holds the text given, when one is.
    void expectEachPlaybackEndsAtItsMessage(const std::vector<RecordedCase>& cases, const char* logged = nullptr)
    {
        endAndExpectReleased();
        recordSessions(true);
        for (const RecordedCase& c : cases) {
            SCOPED_TRACE(c.what);
            startSession();
            std::string log = recordAndPlayBack(c.message(*this));
            if (logged) {
                EXPECT_NE(log.find(logged), std::string::npos) << log.substr(0, 3000);
            }
            endAndExpectReleased();
        }
        recordSessions(false);
    }
};

// An object of the class that stands, in the server's writing, for one that
// only the client has: it carries the client's id while it is written.
template <class T> struct StandIn {
    explicit StandIn(int id) { object.objectUID = id; }
    ~StandIn() { object.objectUID = -1; }
    T object;
};

}

// The ship keeps its weapon and launcher by pointer: a message may neither
// move them under an object it then deletes, nor delete them alone.
TEST_F(HostileServerTest, TheShipsPartsCannotBeMovedAwayOrDeleted)
{
    struct Case {
        const char* what;
        std::function<ForgedMessage(HostileServerTest&)> message;
    };
    const Case cases[] = {
        {"weapon under a spawn, spawn deleted",
         [](HostileServerTest& t) {
             int spawned = t.nextId();
             ForgedMessage m;
             m.spawn(QelBase::classRecord, spawned).call(ADD_CHILD, spawned).object(t.weaponId());
             m.call(NET_DELETE, ROOT).object(spawned);
             return m;
         }},
        {"launcher under a spawn, its children deleted",
         [](HostileServerTest& t) {
             int spawned = t.nextId();
             ForgedMessage m;
             m.spawn(QelBase::classRecord, spawned).call(ADD_CHILD, spawned).object(t.launcherId());
             m.call(DELETE_CHILDREN, spawned);
             return m;
         }},
        {"weapon deleted alone", [](HostileServerTest& t) {
             ForgedMessage m;
             m.call(NET_DELETE, ROOT).object(t.weaponId());
             return m;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!manager)
            startSession();
        EXPECT_TRUE(PartHolder::isHeldPart(clientShip()->weapon));
        EXPECT_TRUE(PartHolder::isHeldPart(clientShip()->missileLauncher));
        size_t before = logText().size();
        send(c.message(*this));
        expectLeftAndReleased(NetRole::QUIT_DISCONNECTED);
        EXPECT_NE(logText().find("part of its owner", before), std::string::npos);
    }
}

// The player record moved under its own ship is released once with it.
TEST_F(HostileServerTest, ThePlayerRecordUnderItsOwnShipIsReleasedOnce)
{
    ForgedMessage m;
    m.call(ADD_CHILD, clientShip()->objectUID).object(clientPlayer()->objectUID);
    send(m);
    frames(4);
    EXPECT_EQ(clientPlayer(), nullptr) << "no longer in the player list";
    expectPlayingAndReleased();
}

// Deleting the controller or the client's own player record makes their
// destructors let go of what they hold: the program does not stop, the root
// forgets the deleted controller, and everything is released once.
TEST_F(HostileServerTest, DeletingTheControllerOrTheOwnRecordStopsNoProgram)
{
    for (bool bController : {true, false}) {
        SCOPED_TRACE(bController ? "controller" : "own player record");
        if (!manager)
            startSession();
        ForgedMessage m;
        m.call(NET_DELETE, ROOT).object(bController ? controllerId() : clientPlayer()->objectUID);
        size_t before = logText().size();
        send(m);
        frames(4);
        if (clientAlive())
            expectPlayingAndReleased();
        else
            expectLeftAndReleased(NetRole::QUIT_DISCONNECTED);
        EXPECT_EQ(logText().find("Can't call", before), std::string::npos);
    }
}

// A chain of spawned objects deeper than the walks of the tree may recurse
// is cut at the bound: the client leaves at the first link too many.
TEST_F(HostileServerTest, AChainDeeperThanTheBoundIsRefused)
{
    constexpr int LINKS = treelimits::MAX_TREE_DEPTH + 40;
    int first = nextId();
    ForgedMessage m;
    for (int i = 0; i < LINKS; ++i)
        m.spawn(QelBase::classRecord, first + i);
    m.call(ADD_CHILD, controllerId()).object(first);
    for (int i = 1; i < LINKS; ++i)
        m.call(ADD_CHILD, first + i - 1).object(first + i);
    size_t before = logText().size();
    send(m);
    expectLeftAndReleased(NetRole::QUIT_DISCONNECTED);
    EXPECT_NE(logText().find("(too deep)", before), std::string::npos);
}

// An infinite zoom from the controller's call is refused; a copy with a zoom
// that is no number ends the session and leaves the zoom as it was.
TEST_F(HostileServerTest, ANonFiniteZoomIsRefused)
{
    float zoom = clientController()->zoom;
    ForgedMessage call;
    call.call(gameclassid::GAMECONTROLLER_SETZOOM, controllerId()).rawFloat(INF).f16(1.0f);
    send(call);
    frames(2);
    EXPECT_EQ(clientController()->zoom, zoom);

    ForgedMessage copy;
    GameController* gc = serverRoot()->gameController;
    float kept = gc->zoom;
    copy.copy(gc->objectUID);
    gc->zoom = std::numeric_limits<float>::quiet_NaN();
    copy.stateOf(*server, gc);
    gc->zoom = kept;
    size_t before = logText().size();
    send(copy);
    expectLeftAndReleased(NetRole::QUIT_DISCONNECTED);
    EXPECT_NE(logText().find("zoom out of range", before), std::string::npos);
}

// A zoom, a turn or a shake beyond what the game can draw is refused: the
// play field, the cameras and the positions in it would become infinite or
// no number, or a zoom would take hours. The campaign's own values are taken.
TEST_F(HostileServerTest, ViewValuesBeyondWhatTheGameDrawsAreRefused)
{
    constexpr float BIG = std::numeric_limits<float>::max();
    constexpr float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();
    // 16-bit floats carry neither infinity nor NaN: these are their ends.
    constexpr float HUGE_RATE = 131000.0f;
    constexpr float TINY_RATE = 0.0001f;
    auto zoom = [](float value, float rate) {
        return [=](HostileServerTest& t) {
            ForgedMessage m;
            m.call(gameclassid::GAMECONTROLLER_SETZOOM, t.controllerId()).rawFloat(value).f16(rate);
            return m;
        };
    };
    auto turn = [](float angle, float rate) {
        return [=](HostileServerTest& t) {
            ForgedMessage m;
            m.call(gameclassid::GAMECONTROLLER_SETSCROLLANGLE, t.controllerId()).rawFloat(angle).f16(rate);
            return m;
        };
    };
    auto shake = [](float strength, float seconds) {
        return [=](HostileServerTest& t) {
            ForgedMessage m;
            m.call(gameclassid::GAMECONTROLLER_SHAKECAMERA, t.controllerId()).f16(strength).f16(seconds);
            return m;
        };
    };
    struct Case {
        const char* what;
        std::function<ForgedMessage(HostileServerTest&)> message;
        bool bTaken;
    };
    const Case cases[] = {
        {"zoom of the largest float", zoom(BIG, 1.0f), false},
        {"zoom of the lowest float", zoom(-BIG, 1.0f), false},
        {"infinite zoom", zoom(INF, 1.0f), false},
        {"zoom that is no number", zoom(NOT_A_NUMBER, 1.0f), false},
        {"zoom 0", zoom(0.0f, 1.0f), false},
        {"negative zoom", zoom(-2.0f, 1.0f), false},
        {"zoom above the bound", zoom(2.0f * GameController::MAX_ZOOM, 1.0f), false},
        {"zoom below the bound", zoom(0.5f * GameController::MIN_ZOOM, 1.0f), false},
        {"zoom at rate 0", zoom(2.0f, 0.0f), false},
        {"zoom at a negative rate", zoom(2.0f, -1.0f), false},
        {"zoom at a huge rate", zoom(2.0f, HUGE_RATE), false},
        {"zoom at a tiny rate", zoom(2.0f, TINY_RATE), false},
        {"the campaign's widest zoom", zoom(3.0f, 0.25f), true},
        {"turn at rate 0", turn(1.0f, 0.0f), false},
        {"turn at a negative rate", turn(1.0f, -1.0f), false},
        {"turn at a huge rate", turn(1.0f, HUGE_RATE), false},
        {"turn at a tiny rate", turn(1.0f, TINY_RATE), false},
        {"infinite turn", turn(INF, 1.0f), false},
        {"turn that is no number", turn(NOT_A_NUMBER, 1.0f), false},
        {"turn by the largest float, brought within a turn", turn(BIG, 1.0f), true},
        {"turn by the lowest float, brought within a turn", turn(-BIG, 1.0f), true},
        {"the campaign's turn", turn(0.0f, 1.0f / 3.0f), true},
        {"shake of a huge strength", shake(HUGE_RATE, 1.0f), false},
        {"shake of a negative strength", shake(-1.0f, 1.0f), false},
        {"shake of a huge length", shake(0.1f, HUGE_RATE), false},
        {"shake of a negative length", shake(0.1f, -1.0f), false},
        {"the campaign's strongest shake", shake(0.12f, 2.5f), true},
    };
    GameController* gc = clientController();
    auto* camera = static_cast<MovingCamera*>(gc->worldContext->pCamera);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const float view[] = {gc->zoom, gc->scrollAngle.target, gc->scrollAngle.speed,
                              static_cast<float>(camera->shakeAmplitude), static_cast<float>(camera->shakeDuration)};
        send(c.message(*this));
        const float after[] = {gc->zoom, gc->scrollAngle.target, gc->scrollAngle.speed,
                               static_cast<float>(camera->shakeAmplitude), static_cast<float>(camera->shakeDuration)};
        if (c.bTaken)
            EXPECT_FALSE(std::equal(std::begin(view), std::end(view), std::begin(after)));
        else
            EXPECT_TRUE(std::equal(std::begin(view), std::end(view), std::begin(after)));
        frames(8);
        ASSERT_TRUE(clientAlive());
        EXPECT_GE(gc->zoom, GameController::MIN_ZOOM);
        EXPECT_LE(gc->zoom, GameController::MAX_ZOOM);
        EXPECT_GE(gc->scrollAngle.value, -InterpolatedValue::TWO_PI);
        EXPECT_LE(gc->scrollAngle.value, 2.0f * InterpolatedValue::TWO_PI);
        for (float edge : {gc->visibleRect.x0, gc->visibleRect.y0, gc->visibleRect.x1, gc->visibleRect.y1})
            EXPECT_TRUE(std::isfinite(edge));
        EXPECT_TRUE(std::isfinite(camera->eye.z) && std::isfinite(camera->rollAngle));
    }
    expectPlayingAndReleased();
    // A copy of the controller is held to the same bounds.
    startSession();
    GameController* onServer = serverRoot()->gameController;
    ForgedMessage copy;
    copy.copy(onServer->objectUID);
    float kept = onServer->zoom;
    onServer->zoom = BIG;
    copy.stateOf(*server, onServer);
    onServer->zoom = kept;
    size_t before = logText().size();
    send(copy);
    expectLeftAndReleased(NetRole::QUIT_DISCONNECTED);
    EXPECT_NE(logText().find("zoom out of range", before), std::string::npos);
}

// A bonus whose value is far beyond the game's earns points that stop at the
// top of the range, and the score stops there too instead of wrapping round
// into a loss.
TEST_F(HostileServerTest, AHugeBonusLeavesTheScoreAtItsTop)
{
    struct Case {
        const char* what;
        int type;
        int value;
        int times;
    };
    const Case cases[] = {
        {"pecking order of the largest value", PlayerInfo::BONUS_PECKINGORDER, INT32_MAX, 1},
        {"weapon of the largest value", PlayerInfo::BONUS_WEAPON, INT32_MAX, 1},
        {"fire power of the largest value", PlayerInfo::BONUS_FIREPOWER, INT32_MAX, 1},
        {"multi-kill of the largest value", PlayerInfo::BONUS_MULTIKILL, INT32_MAX, 1},
        {"clean sweep of the largest value", PlayerInfo::BONUS_CLEANSWEEP, INT32_MAX, 1},
        {"two pecking orders of two billion points", PlayerInfo::BONUS_PECKINGORDER, 4000000, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!manager)
            startSession();
        ForgedMessage m;
        for (int i = 0; i < c.times; ++i)
            m.call(gameclassid::PLAYERINFO_GIVEBONUS, clientPlayer()->objectUID).integer(c.type).integer(c.value);
        send(m);
        ASSERT_TRUE(clientAlive());
        EXPECT_EQ(clientPlayer()->score.get(), INT32_MAX);
        EXPECT_EQ(clientController()->waveStats.score.get(), INT32_MAX);
        frames(2);
        expectPlayingAndReleased();
    }
}

namespace {
// Runs the work on a thread of its own whose stack holds only the given
// bytes, so that work nesting deeper than it should overflows it.
void runOnSmallStack(size_t bytes, const std::function<void()>& work)
{
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, bytes);
    pthread_t thread;
    auto body = [](void* argument) -> void* {
        (*static_cast<const std::function<void()>*>(argument))();
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attributes, body, const_cast<std::function<void()>*>(&work)), 0);
    pthread_attr_destroy(&attributes);
    pthread_join(thread, nullptr);
}
}

// The largest bonus takes the score to its top past every extra-life step up
// there: the client gives each of those lives one after another, on a stack
// far smaller than a step per level would need.
TEST_F(HostileServerTest, TheLargestBonusGivesEveryExtraLifeWithoutNesting)
{
    PlayerInfo* player = clientPlayer();
    int lives = player->lives.get();
    int next = player->nextExtraLifeScore.get();
    int interval = player->extraLifeInterval.get();
    ASSERT_GT(interval, 0);
    int steps = (INT32_MAX - 1 - next) / interval + 1; // every step below the top
    ForgedMessage m;
    m.call(gameclassid::PLAYERINFO_GIVEBONUS, player->objectUID)
        .integer(PlayerInfo::BONUS_PECKINGORDER)
        .integer(INT32_MAX);
    runOnSmallStack(256 * 1024, [&] { send(m); });
    ASSERT_TRUE(clientAlive());
    EXPECT_EQ(player->score.get(), INT32_MAX);
    EXPECT_EQ(player->lives.get(), lives + steps) << "one life for each step of " << interval;
    EXPECT_EQ(player->nextExtraLifeScore.get(), INT32_MAX);
    frames(2);
    expectPlayingAndReleased();
}

// Copies that would give the ship, a dock or a player record an object that
// is not theirs to keep (or a colour that does not exist) are refused.
TEST_F(HostileServerTest, CopiesThatHandOverOwnedObjectsAreRefused)
{
    struct Case {
        const char* what;
        std::function<ForgedMessage(HostileServerTest&)> message;
        const char* refusal;
    };
    const Case cases[] = {
        {"ship attachments are the controller",
         [](HostileServerTest& t) {
             auto* ship = dynamic_cast<PlayerObject*>(t.server->findObject(t.clientShip()->objectUID));
             ForgedMessage m;
             m.copy(ship->objectUID);
             QelBase* kept = ship->attachments;
             ship->attachments = t.serverRoot()->gameController;
             m.stateOf(*t.server, ship);
             ship->attachments = kept;
             return m;
         },
         "ship part that is not the ship's own"},
        {"ship weapon is a new weapon",
         [](HostileServerTest& t) {
             auto* ship = dynamic_cast<PlayerObject*>(t.server->findObject(t.clientShip()->objectUID));
             int spawned = t.nextId();
             ForgedMessage m;
             m.spawn(WeaponBoronRailgun::classRecord, spawned).copy(ship->objectUID);
             StandIn<WeaponBoronRailgun> other(spawned);
             Weapon* kept = ship->weapon;
             ship->weapon = &other.object;
             m.stateOf(*t.server, ship);
             ship->weapon = kept;
             return m;
         },
         "ship part that is not the ship's own"},
        {"dock holds a satellite of the satellite layer",
         [](HostileServerTest& t) {
             auto* ship = dynamic_cast<PlayerObject*>(t.server->findObject(t.clientShip()->objectUID));
             Dock* dock = ship->getDocks().front();
             int spawned = t.nextId();
             ForgedMessage m;
             m.spawn(SatelliteRocket::classRecord, spawned)
                 .call(ADD_CHILD, t.serverRoot()->gameController->satelliteLayer->objectUID)
                 .object(spawned)
                 .copy(dock->objectUID);
             StandIn<SatelliteRocket> held(spawned);
             dock->satellite.set(&held.object);
             m.stateOf(*t.server, dock);
             dock->satellite.set(nullptr);
             return m;
         },
         "docked satellite that is not this dock's own"},
        {"player id without a colour", [](HostileServerTest& t) {
             auto* player = dynamic_cast<PlayerInfo*>(t.server->findObject(t.clientPlayer()->objectUID));
             ForgedMessage m;
             m.copy(player->objectUID);
             int kept = player->playerID;
             player->playerID = 9;
             m.stateOf(*t.server, player);
             player->playerID = kept;
             return m;
         },
         "player id out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!manager)
            startSession();
        size_t before = logText().size();
        send(c.message(*this));
        expectLeftAndReleased(NetRole::QUIT_DISCONNECTED);
        EXPECT_NE(logText().find(c.refusal, before), std::string::npos);
    }
}

// An enemy's copy names the drop container and the sequencer it holds; an
// enemy that holds none yet (as on a client that joins late) takes new ones
// that nothing holds. A copy naming a missing object, one of another class or
// another enemy's part is refused, and the client leaves.
TEST_F(HostileServerTest, EnemyCopiesNamingPartsNotTheirOwnAreRefused)
{
    // The ids the message gives: enemy e with its sequencer e+1 and container
    // e+2 (made by its construct call), enemy e+3 with e+4 and e+5, a free
    // sequencer e+6, an enemy e+7 without parts and a free container e+8.
    struct Named {
        int enemy;
        int container;
        int sequencer;
    };
    constexpr int MISSING = 999999;
    struct Case {
        const char* what;
        std::function<Named(int e, int controller)> named;
        const char* refusal;
    };
    const Case cases[] = {
        {"a new enemy takes free parts", [](int e, int) { return Named{e + 7, e + 8, e + 6}; }, nullptr},
        {"its own parts", [](int e, int) { return Named{e, e + 2, e + 1}; }, nullptr},
        {"sequencer of another class", [](int e, int gc) { return Named{e, e + 2, gc}; }, "object of the wrong class"},
        {"sequencer that does not exist", [](int e, int) { return Named{e, e + 2, MISSING}; },
         "object id of no registered object"},
        {"another enemy's container", [](int e, int) { return Named{e, e + 5, e + 1}; },
         "enemy part that is not the enemy's own"},
        {"a second sequencer", [](int e, int) { return Named{e, e + 2, e + 6}; },
         "enemy part that is not the enemy's own"},
        {"another enemy's sequencer for a new enemy", [](int e, int) { return Named{e + 7, e + 8, e + 4}; },
         "enemy part that is not the enemy's own"},
        {"a container of another class", [](int e, int) { return Named{e + 7, e + 6, 0}; },
         "enemy part that is not the enemy's own"},
        {"the parts taken away", [](int e, int) { return Named{e, 0, 0}; }, "enemy part that is not the enemy's own"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!manager)
            startSession();
        int e = nextId();
        ForgedMessage m;
        m.spawn(Enemy::classRecord, e).call(gameclassid::ENEMY_CONSTRUCT, e);
        m.spawn(Enemy::classRecord, e + 3).call(gameclassid::ENEMY_CONSTRUCT, e + 3);
        m.spawn(MotionSequencer::classRecord, e + 6).spawn(Enemy::classRecord, e + 7);
        m.spawn(QelBase::classRecord, e + 8);
        Named named = c.named(e, controllerId());
        m.copy(named.enemy);
        {
            StandIn<Enemy> enemy(named.enemy);
            StandIn<QelBase> container(named.container);
            StandIn<MotionSequencer> sequencer(named.sequencer);
            enemy.object.dropContainer = named.container ? &container.object : nullptr;
            enemy.object.motionSequencer = named.sequencer ? &sequencer.object : nullptr;
            enemy.object.hitPoints = 70000;
            m.stateOf(*server, &enemy.object);
            enemy.object.dropContainer = nullptr;
            enemy.object.motionSequencer = nullptr;
        }
        size_t before = logText().size();
        send(m);
        if (c.refusal) {
            expectLeftAndReleased(NetRole::QUIT_DISCONNECTED);
            EXPECT_NE(logText().find(c.refusal, before), std::string::npos);
            continue;
        }
        frames(2);
        auto* taken = dynamic_cast<Enemy*>(client->findObject(named.enemy));
        ASSERT_NE(taken, nullptr);
        EXPECT_EQ(taken->hitPoints, 70000);
        EXPECT_EQ(taken->dropContainer, client->findObject(named.container));
        EXPECT_EQ(taken->motionSequencer, client->findObject(named.sequencer));
        expectPlayingAndReleased();
    }
}

// Two egg shells told to hold each other would end each other twice.
TEST_F(HostileServerTest, EggShellsThatWouldHoldEachOtherAreRefused)
{
    int a = nextId();
    ForgedMessage m;
    m.spawn(EggShell::classRecord, a).spawn(EggShell::classRecord, a + 1);
    m.call(ADD_CHILD, serverRoot()->gameController->enemyLayer->objectUID).object(a);
    m.call(ADD_CHILD, serverRoot()->gameController->enemyLayer->objectUID).object(a + 1);
    m.call(gameclassid::EGGSHELL_SETCONTENTS, a).object(a + 1);
    m.call(gameclassid::EGGSHELL_SETCONTENTS, a + 1).object(a);
    size_t before = logText().size();
    send(m);
    expectLeftAndReleased(NetRole::QUIT_DISCONNECTED);
    EXPECT_NE(logText().find("refuses to hold", before), std::string::npos);
}

// Values a reading found unchecked: a swarm bullet whose path has no
// segment, a track of a style that does not exist, a bubble of no size, a
// fence of scale 0, and a group holding what is no game object. The client
// takes them without harm and plays on.
TEST_F(HostileServerTest, ValuesWithoutMeaningAreMadeHarmless)
{
    GameController* gc = serverRoot()->gameController;
    size_t before = logText().size();
    // One message each, so that each names the ids the client gives next.
    int swarm = nextId();
    ForgedMessage swarmMessage;
    swarmMessage.spawn(BulletSwarm1::classRecord, swarm).copy(swarm);
    {
        BulletSwarm1 empty;
        swarmMessage.stateOf(*server, &empty);
    }
    swarmMessage.call(ADD_CHILD, gc->playerBulletLayer->objectUID).object(swarm);
    send(swarmMessage);
    int track = nextId();
    ForgedMessage trackMessage;
    trackMessage.spawn(PathTrack::classRecord, track).call(gameclassid::PATHTRACK_SETUP, track);
    trackMessage.integer(7).f16(0.1f).f16(0.0f).call(ADD_CHILD, gc->trackLayer->objectUID).object(track);
    send(trackMessage);
    int bubble = nextId();
    ForgedMessage bubbleMessage;
    bubbleMessage.spawn(Bubble::classRecord, bubble).call(gameclassid::BUBBLE_CONSTRUCT, bubble);
    bubbleMessage.object(0).object(0).f16(0.0f).d16(0.5).d16(1.0).d16(1.0);
    bubbleMessage.call(ADD_CHILD, gc->enemyLayer->objectUID).object(bubble);
    send(bubbleMessage);
    int fence = nextId();
    ForgedMessage fenceMessage;
    fenceMessage.spawn(Fence::classRecord, fence).call(gameclassid::FENCE_CONSTRUCT, fence);
    fenceMessage.object(0).object(0).f16(20.0f).d16(1.0).d16(1.0).d16(0.0).f16(0.0f);
    fenceMessage.call(ADD_CHILD, gc->enemyLayer->objectUID).object(fence);
    send(fenceMessage);
    int group = nextId();
    ForgedMessage groupMessage;
    groupMessage.spawn(EnemyGroup::classRecord, group).spawn(QelBase::classRecord, group + 1);
    groupMessage.call(ADD_CHILD, group).object(group + 1);
    groupMessage.call(ADD_CHILD, gc->enemyLayer->objectUID).object(group);
    groupMessage.call(gameclassid::GAMEOBJECT_SETINVULNERABLE, group).bit(true);
    send(groupMessage);
    frames(30);
    ASSERT_TRUE(clientAlive()) << logText().substr(before);
    auto* clientTrack = dynamic_cast<PathTrack*>(client->findObject(track));
    ASSERT_NE(clientTrack, nullptr);
    EXPECT_EQ(clientTrack->style, BezierPath::STYLE_CURVE);
    clientTrack->evaluate(0.5f);
    auto* clientBubble = dynamic_cast<Bubble*>(client->findObject(bubble));
    ASSERT_NE(clientBubble, nullptr);
    EXPECT_TRUE(std::isfinite(clientBubble->bubbleScale));
    EXPECT_GT(clientBubble->bubbleScale, 0.0f);
    auto* clientFence = dynamic_cast<Fence*>(client->findObject(fence));
    ASSERT_NE(clientFence, nullptr);
    EXPECT_GT(clientFence->scale.x, 0.0f);
    expectPlayingAndReleased();
}

// A client that speaks for another player leaves a few lines in the log, not
// one per call, and is dropped once it keeps doing it.
TEST_F(HostileServerTest, AClientForgingCallsForAnotherPlayerIsDropped)
{
    auto* record = dynamic_cast<PlayerInfo*>(server->findObject(clientPlayer()->objectUID));
    ASSERT_NE(record, nullptr);
    record->peerId = client->hostUID + 1;
    size_t before = logText().size();
    ForgedMessage m;
    for (int i = 0; i < 1000; ++i) {
        m.call(gameclassid::PLAYERINFO_SERVERSETINPUT, record->objectUID).xy16(0.0f, 0.0f).xy16(1.0f, 0.0f);
        m.bit(true).bit(false).bit(false).integer(0).byte(0).bit(false);
    }
    client->sendToNode(m.packet(), client->getNode(0));
    expectLeftAndReleased(NetRole::QUIT_DISCONNECTED);
    std::string grown = logText().substr(before);
    size_t lines = 0;
    for (size_t at = grown.find("Dropped a call for player"); at != std::string::npos;
         at = grown.find("Dropped a call for player", at + 1))
        ++lines;
    EXPECT_GE(lines, 1u);
    EXPECT_LE(lines, 5u);
    EXPECT_NE(grown.find("keeps sending calls for player"), std::string::npos) << "the forging client was dropped";
}

// The same messages from a session recording: game type 4 plays them through
// the same reader, which ends the playback at the first one it refuses.
TEST_F(HostileServerTest, HostileMessagesInARecordingEndThePlaybackNotTheProgram)
{
    const std::vector<RecordedCase> cases = {
        {"weapon under a spawn, spawn deleted",
         [](HostileServerTest& t) {
             int spawned = t.nextId();
             ForgedMessage m;
             m.spawn(QelBase::classRecord, spawned).call(ADD_CHILD, spawned).object(t.weaponId());
             m.call(NET_DELETE, ROOT).object(spawned);
             return m;
         }},
        {"weapon deleted alone",
         [](HostileServerTest& t) {
             ForgedMessage m;
             m.call(NET_DELETE, ROOT).object(t.weaponId());
             return m;
         }},
        {"shells holding each other",
         [](HostileServerTest& t) {
             int a = t.nextId();
             ForgedMessage m;
             m.spawn(EggShell::classRecord, a).spawn(EggShell::classRecord, a + 1);
             m.call(gameclassid::EGGSHELL_SETCONTENTS, a).object(a + 1);
             m.call(gameclassid::EGGSHELL_SETCONTENTS, a + 1).object(a);
             return m;
         }},
        {"chain deeper than the bound", [](HostileServerTest& t) {
             constexpr int LINKS = treelimits::MAX_TREE_DEPTH + 8;
             int first = t.nextId();
             ForgedMessage m;
             for (int i = 0; i < LINKS; ++i)
                 m.spawn(QelBase::classRecord, first + i);
             for (int i = 1; i < LINKS; ++i)
                 m.call(ADD_CHILD, first + i - 1).object(first + i);
             return m;
         }},
    };
    expectEachPlaybackEndsAtItsMessage(cases);
}

// The controller keeps its contexts, holding node and layers, and the
// starfield its star layers, as parts: a message may neither delete one
// alone, nor delete them as children, nor move one away or take it from its
// parent, nor name others in a copy of the controller. The client leaves at
// once, before its next frame could place a wave's title, a parked object, a
// shot, an explosion or the ship's thrust into freed memory.
TEST_F(HostileServerTest, TheControllersPartsCannotBeDeletedMovedOrRenamed)
{
    constexpr uint32_t REMOVE_CHILD = 0x98af025c;
    using Part = std::function<QelBase*(GameController&)>;
    auto deleted = [](Part part) {
        return [part](HostileServerTest& t) {
            ForgedMessage m;
            m.call(NET_DELETE, ROOT).object(part(*t.clientController())->objectUID);
            return m;
        };
    };
    auto childrenDeleted = [](Part parent) {
        return [parent](HostileServerTest& t) {
            ForgedMessage m;
            m.call(DELETE_CHILDREN, parent(*t.clientController())->objectUID);
            return m;
        };
    };
    struct Case {
        const char* what;
        std::function<ForgedMessage(HostileServerTest&)> message;
    };
    std::vector<Case> cases = {
        {"starfield context deleted", deleted([](GameController& gc) { return gc.starfieldContext.get(); })},
        {"world context deleted", deleted([](GameController& gc) { return gc.worldContext.get(); })},
        {"HUD deleted", deleted([](GameController& gc) { return gc.hudContext.get(); })},
        {"holding node deleted", deleted([](GameController& gc) { return gc.holdingNode.get(); })},
        {"the contexts deleted as the controller's children", childrenDeleted([](GameController& gc) { return &gc; })},
        {"the layers deleted as the world's children",
         childrenDeleted([](GameController& gc) { return gc.worldContext.get(); })},
        {"the star layers deleted as the starfield's children",
         childrenDeleted([](GameController& gc) { return gc.starfieldContext.get(); })},
        {"front effect layer under a spawn, spawn deleted",
         [](HostileServerTest& t) {
             int spawned = t.nextId();
             ForgedMessage m;
             m.spawn(QelBase::classRecord, spawned)
                 .call(ADD_CHILD, spawned)
                 .object(t.clientController()->frontEffectLayer->objectUID);
             m.call(NET_DELETE, ROOT).object(spawned);
             return m;
         }},
        {"enemy bullet layer taken from the world",
         [](HostileServerTest& t) {
             GameController& gc = *t.clientController();
             ForgedMessage m;
             m.call(REMOVE_CHILD, gc.worldContext->objectUID).object(gc.enemyBulletLayer->objectUID);
             return m;
         }},
        {"a copy names a spawn as the enemy bullet layer",
         [](HostileServerTest& t) {
             GameController* gc = t.serverRoot()->gameController;
             int spawned = t.nextId();
             ForgedMessage m;
             m.spawn(QelBase::classRecord, spawned).copy(gc->objectUID);
             StandIn<QelBase> other(spawned);
             QelBase* kept = gc->enemyBulletLayer;
             gc->enemyBulletLayer = &other.object;
             m.stateOf(*t.server, gc);
             gc->enemyBulletLayer = kept;
             return m;
         }},
    };
    const char* layerNames[GameController::LAYERS] = {"back effect", "pickup", "enemy bullet", "track",
                                                       "enemy",       "player bullet", "player effect",
                                                       "wingman",     "satellite",     "ship", "front effect"};
    for (int i = 0; i < GameController::LAYERS; ++i) {
        TypedPointer<QelBase> GameController::*layers[GameController::LAYERS] = {
            &GameController::backEffectLayer,   &GameController::pickupLayer,      &GameController::enemyBulletLayer,
            &GameController::trackLayer,        &GameController::enemyLayer,       &GameController::playerBulletLayer,
            &GameController::playerEffectLayer, &GameController::wingmanLayer,     &GameController::satelliteLayer,
            &GameController::shipLayer,         &GameController::frontEffectLayer};
        auto layer = layers[i];
        cases.push_back({layerNames[i], deleted([layer](GameController& gc) { return (gc.*layer).get(); })});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!manager)
            startSession();
        GameController* gc = clientController();
        ASSERT_NE(gc, nullptr);
        ContextStarfield* starfield = gc->starfieldContext;
        ASSERT_NE(starfield, nullptr);
        EXPECT_TRUE(PartHolder::isHeldPart(starfield->normalLayer.get()));
        size_t before = logText().size();
        send(c.message(*this));
        if (clientAlive()) {
            EXPECT_EQ(clientController(), gc);
            EXPECT_NE(gc->enemyBulletLayer.get(), nullptr);
            EXPECT_NE(starfield->normalLayer.get(), nullptr);
        }
        expectLeftAndReleased(NetRole::QUIT_DISCONNECTED);
        std::string log = logText().substr(before);
        EXPECT_TRUE(log.find("part of its owner") != std::string::npos ||
                    log.find("other parts of the game controller") != std::string::npos)
            << log.substr(0, 3000);
    }
}

// The gunship is kept by a pointer that empties itself: deleted by a message,
// it is not sent away a second time by the server's honest call.
TEST_F(HostileServerTest, AGunshipDeletedByAMessageIsNotEndedTwice)
{
    GameController* onServer = serverRoot()->gameController;
    onServer->bWingmanEnabled = true;
    clientController()->bWingmanEnabled = true;
    asServer([&] { onServer->rpc_local_createGunship(); });
    frames(2);
    QelBase* gunship = clientController()->gunship;
    ASSERT_NE(gunship, nullptr);
    ForgedMessage m;
    m.call(NET_DELETE, ROOT).object(gunship->objectUID);
    send(m);
    frames(2);
    ASSERT_TRUE(clientAlive());
    EXPECT_EQ(clientController()->gunship.get(), nullptr);
    asServer([&] { onServer->rpc_local_removeGunship(); });
    frames(4);
    if (clientAlive())
        expectPlayingAndReleased();
    else
        expectLeftAndReleased(NetRole::QUIT_DISCONNECTED);
}

// The controller's and the starfield's parts from a recording: the playback
// ends at the refused message, with every object released.
TEST_F(HostileServerTest, DeletingTheControllersPartsInARecordingEndsThePlayback)
{
    const std::vector<RecordedCase> cases = {
        {"enemy bullet layer deleted",
         [](HostileServerTest& t) {
             ForgedMessage m;
             m.call(NET_DELETE, ROOT).object(t.clientController()->enemyBulletLayer->objectUID);
             return m;
         }},
        {"the star layers deleted as the starfield's children",
         [](HostileServerTest& t) {
             ForgedMessage m;
             m.call(DELETE_CHILDREN, t.clientController()->starfieldContext->objectUID);
             return m;
         }},
    };
    expectEachPlaybackEndsAtItsMessage(cases, "part of its owner");
}

// Objects are owned outside the tree too: the controller keeps its holding
// node (and its wave), a ship its docks and attachments, a timed group its
// reserve. A move that would put an owner beneath what it owns is refused,
// and the client plays on with every object released once.
TEST_F(HostileServerTest, MovesUnderWhatAnObjectOwnsOutsideTheTreeAreRefused)
{
    struct Case {
        const char* what;
        std::function<ForgedMessage(HostileServerTest&)> message;
        std::function<bool(HostileServerTest&)> stillInPlace;
    };
    auto move = [](int parent, int child) {
        ForgedMessage m;
        m.call(ADD_CHILD, parent).object(child);
        return m;
    };
    const Case cases[] = {
        {"root under the holding node",
         [&](HostileServerTest& t) { return move(t.clientController()->holdingNode->objectUID, ROOT); },
         [](HostileServerTest& t) { return t.clientRoot()->parent != t.clientController()->holdingNode; }},
        {"controller under the holding node",
         [&](HostileServerTest& t) { return move(t.clientController()->holdingNode->objectUID, t.controllerId()); },
         [](HostileServerTest& t) { return t.clientController()->parent != t.clientController()->holdingNode; }},
        {"ship under its own dock",
         [&](HostileServerTest& t) {
             return move(t.clientShip()->getDocks().front()->objectUID, t.clientShip()->objectUID);
         },
         [](HostileServerTest& t) { return t.clientShip()->parent != t.clientShip()->getDocks().front(); }},
        {"ship under its own attachments",
         [&](HostileServerTest& t) { return move(t.clientShip()->attachments->objectUID, t.clientShip()->objectUID); },
         [](HostileServerTest& t) { return t.clientShip()->parent != t.clientShip()->attachments; }},
        {"a group into its own reserve",
         [](HostileServerTest& t) {
             int g = t.nextId();
             ForgedMessage m;
             m.spawn(EnemyGroupTimed::classRecord, g);
             m.call(gameclassid::ENEMYGROUPTIMED_SETRELEASETIMES, g).d16(1.0).d16(1.0).d16(1.0);
             m.call(ADD_CHILD, t.clientController()->enemyLayer->objectUID).object(g);
             m.call(gameclassid::ENEMYGROUPTIMED_ADDMEMBER, g).object(g);
             return m;
         },
         [](HostileServerTest& t) {
             auto* group = dynamic_cast<EnemyGroupTimed*>(t.client->findObject(t.nextId() - 4));
             return group && group->reserve.get() && !group->reserve.holdsMember() &&
                    group->parent == t.clientController()->enemyLayer;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!manager)
            startSession();
        send(c.message(*this));
        frames(4);
        ASSERT_TRUE(clientAlive());
        EXPECT_TRUE(c.stillInPlace(*this));
        expectPlayingAndReleased();
    }
}

// Enemies chained through their drop containers grow the tree as children
// do: the chain is cut at the depth bound whichever end it is built from.
TEST_F(HostileServerTest, ALootChainDeeperThanTheBoundIsRefused)
{
    constexpr int LINKS = treelimits::MAX_TREE_DEPTH + 40;
    for (bool bFromTheTop : {true, false}) {
        SCOPED_TRACE(bFromTheTop ? "from the top" : "from the bottom");
        if (!manager)
            startSession();
        // Each enemy's construct call registers its sequencer and container.
        int first = nextId();
        ForgedMessage m;
        for (int i = 0; i < LINKS; ++i)
            m.spawn(Enemy::classRecord, first + 3 * i).call(gameclassid::ENEMY_CONSTRUCT, first + 3 * i);
        for (int n = 0; n + 1 < LINKS; ++n) {
            int i = bFromTheTop ? n : LINKS - 2 - n;
            m.call(gameclassid::ENEMY_ADDLOOT, first + 3 * i).object(first + 3 * (i + 1));
        }
        size_t before = logText().size();
        send(m);
        expectLeftAndReleased(NetRole::QUIT_DISCONNECTED);
        EXPECT_NE(logText().find("(too deep)", before), std::string::npos);
    }
}

// References read from copies and calls are checked for their class and for
// not being owned elsewhere; the client leaves at the first one refused.
TEST_F(HostileServerTest, ReferencesOfTheWrongKindAreRefused)
{
    struct Case {
        const char* what;
        std::function<ForgedMessage(HostileServerTest&)> message;
        const char* refusal;
    };
    const Case cases[] = {
        {"a spawn among an enemy's volumes",
         [](HostileServerTest& t) {
             int e = t.nextId();
             ForgedMessage m;
             m.spawn(Enemy::classRecord, e).spawn(QelBase::classRecord, e + 1).copy(e);
             StandIn<QelBase> other(e + 1);
             StandIn<Enemy> enemy(e);
             enemy.object.collisionVolumes.addChild(&other.object);
             m.stateOf(*t.server, &enemy.object);
             enemy.object.collisionVolumes.removeChild(&other.object);
             return m;
         },
         "object of the wrong class"},
        {"the ship's volume among an enemy's volumes",
         [](HostileServerTest& t) {
             int e = t.nextId();
             ForgedMessage m;
             m.spawn(Enemy::classRecord, e).copy(e);
             StandIn<CollisionVolume> volume(t.clientShip()->collisionVolumes.firstChild
                                                 ? static_cast<QelBase*>(t.clientShip()->collisionVolumes.firstChild)
                                                       ->objectUID
                                                 : -1);
             StandIn<Enemy> enemy(e);
             enemy.object.collisionVolumes.addChild(&volume.object);
             m.stateOf(*t.server, &enemy.object);
             enemy.object.collisionVolumes.removeChild(&volume.object);
             return m;
         },
         "volume that is not the object's own"},
        {"the controller as the player list",
         [](HostileServerTest& t) {
             MyRootObject* root = t.serverRoot();
             ForgedMessage m;
             m.copy(ROOT);
             QelBase* kept = root->playerInfoList;
             root->playerInfoList = root->gameController;
             m.stateOf(*t.server, root);
             root->playerInfoList = kept;
             return m;
         },
         "player list that is not the root's own"},
        {"the holding node as an enemy's drop container",
         [](HostileServerTest& t) {
             int e = t.nextId();
             ForgedMessage m;
             m.spawn(Enemy::classRecord, e).copy(e);
             StandIn<Enemy> enemy(e);
             StandIn<QelBase> holding(t.clientController()->holdingNode->objectUID);
             enemy.object.dropContainer = &holding.object;
             m.stateOf(*t.server, &enemy.object);
             enemy.object.dropContainer = nullptr;
             return m;
         },
         "enemy part that is not the enemy's own"},
        {"another group's reserve as an enemy's drop container",
         [](HostileServerTest& t) {
             int g = t.nextId();
             ForgedMessage first;
             first.spawn(EnemyGroupTimed::classRecord, g);
             first.call(gameclassid::ENEMYGROUPTIMED_SETRELEASETIMES, g).d16(1.0).d16(1.0).d16(1.0);
             t.send(first);
             auto* group = dynamic_cast<EnemyGroupTimed*>(t.client->findObject(g));
             int reserveId = group && group->reserve.get() ? group->reserve.get()->objectUID : -1;
             int e = t.nextId();
             ForgedMessage m;
             m.spawn(Enemy::classRecord, e).copy(e);
             StandIn<Enemy> enemy(e);
             StandIn<QelBase> reserve(reserveId);
             enemy.object.dropContainer = &reserve.object;
             m.stateOf(*t.server, &enemy.object);
             enemy.object.dropContainer = nullptr;
             return m;
         },
         "enemy part that is not the enemy's own"},
        {"the holding node as a group's reserve",
         [](HostileServerTest& t) {
             int g = t.nextId();
             ForgedMessage m;
             m.spawn(EnemyGroupTimed::classRecord, g).copy(g);
             StandIn<EnemyGroupTimed> group(g);
             // A node of no role, named by the holding node's id while written.
             NetRole* current = qel->pQelNetwork->THEROLE;
             qel->pQelNetwork->THEROLE = nullptr;
             group.object.reserve.create();
             qel->pQelNetwork->THEROLE = current;
             group.object.reserve.get()->objectUID = t.clientController()->holdingNode->objectUID;
             m.stateOf(*t.server, &group.object);
             group.object.reserve.get()->objectUID = -1;
             return m;
         },
         "enemy reserve reference does not match"},
        {"the controller as the egg cannon's barrel",
         [](HostileServerTest& t) {
             int b = t.nextId();
             ForgedMessage m;
             m.spawn(BossEggCannon::classRecord, b).copy(b);
             StandIn<BossEggCannon> cannon(b);
             StandIn<QelBase> controller(t.controllerId());
             cannon.object.pBarrel.set(&controller.object);
             m.stateOf(*t.server, &cannon.object);
             cannon.object.pBarrel.set(nullptr);
             return m;
         },
         "object of the wrong class"},
        {"an enemy as the yolk's hen",
         [](HostileServerTest& t) {
             int y = t.nextId();
             ForgedMessage m;
             m.spawn(MotherZuv4Core::classRecord, y).spawn(Enemy::classRecord, y + 1).copy(y);
             StandIn<MotherZuv4Core> core(y);
             StandIn<Enemy> hen(y + 1);
             core.object.pZuv.set(&hen.object);
             m.stateOf(*t.server, &core.object);
             core.object.pZuv.set(nullptr);
             return m;
         },
         "object of the wrong class"},
        {"the ship's volume attached to an enemy",
         [](HostileServerTest& t) {
             int e = t.nextId();
             auto* volume = static_cast<QelBase*>(t.clientShip()->collisionVolumes.firstChild);
             ForgedMessage m;
             m.spawn(Enemy::classRecord, e);
             m.call(gameclassid::COLLISIONVOLUME_ATTACH, volume ? volume->objectUID : -1).object(e);
             m.xy16(0.0f, 0.0f).f16(8.0f);
             return m;
         },
         "belongs to another object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!manager)
            startSession();
        size_t before = logText().size();
        send(c.message(*this));
        expectLeftAndReleased(NetRole::QUIT_DISCONNECTED);
        EXPECT_NE(logText().find(c.refusal, before), std::string::npos) << logText().substr(before, 2000);
    }
}

// A beam weapon turns only its outlets on and off: anything else a server
// puts under the player's beam weapon is passed over, and the client plays on.
TEST_F(HostileServerTest, ABeamWeaponSwitchesOnlyItsOutlets)
{
    constexpr int PLASMA_RIFLE = 5;
    auto* onServer = dynamic_cast<PlayerObject*>(server->findObject(clientShip()->objectUID));
    ASSERT_NE(onServer, nullptr);
    asServer([&] { onServer->rpc_local_setWeapon(PLASMA_RIFLE, 0); });
    frames(2);
    ASSERT_NE(dynamic_cast<WeaponBeam*>(clientShip()->weapon), nullptr);
    auto* outlet = dynamic_cast<OutletContinuous*>(static_cast<QelBase*>(clientShip()->weapon->firstChild));
    ASSERT_NE(outlet, nullptr);
    int spawned = nextId();
    ForgedMessage on;
    on.spawn(QelBase::classRecord, spawned).call(ADD_CHILD, weaponId()).object(spawned);
    on.call(gameclassid::WEAPONBEAM_BEAMON, weaponId());
    send(on);
    ASSERT_TRUE(clientAlive());
    EXPECT_TRUE(outlet->bFiring);
    ForgedMessage off;
    off.call(gameclassid::WEAPONBEAM_BEAMOFF, weaponId());
    send(off);
    EXPECT_FALSE(outlet->bFiring);
    frames(4);
    expectPlayingAndReleased();
}

// The electric prong moves and turns its beam every frame: a copy may name
// the prong's golden beam, but not another object such as the player's ship.
TEST_F(HostileServerTest, AProngTakesOnlyAGoldenBeam)
{
    for (bool bShip : {false, true}) {
        SCOPED_TRACE(bShip ? "the player's ship" : "a golden beam");
        if (!manager)
            startSession();
        int segment = nextId();
        int beam = bShip ? clientShip()->objectUID : segment + 1;
        ForgedMessage m;
        m.spawn(CrabSegmentElectric::classRecord, segment).spawn(BulletTaperGold::classRecord, segment + 1);
        m.call(ADD_CHILD, clientController()->enemyLayer->objectUID).object(segment).copy(segment);
        {
            StandIn<CrabSegmentElectric> prong(segment);
            StandIn<QelBase> named(beam);
            prong.object.beam.set(&named.object);
            m.stateOf(*server, &prong.object);
            prong.object.beam.set(nullptr);
        }
        size_t before = logText().size();
        send(m);
        if (bShip) {
            expectLeftAndReleased(NetRole::QUIT_DISCONNECTED);
            EXPECT_NE(logText().find("object of the wrong class", before), std::string::npos);
            continue;
        }
        auto* prong = dynamic_cast<CrabSegmentElectric*>(client->findObject(segment));
        ASSERT_NE(prong, nullptr);
        EXPECT_EQ(prong->beam.get(), client->findObject(beam));
        frames(2);
        expectPlayingAndReleased();
    }
}

// A damaged archive whose picture, sound or font of a player's weapon or
// ship is of another kind ends the program with the resource's name, as a
// missing one does, once a message makes the client look it up: it is never
// used as the kind it is not.
TEST_F(HostileServerTest, AResourceOfTheWrongKindEndsTheProgramWithItsName)
{
    using Message = std::function<ForgedMessage(HostileServerTest&)>;
    auto fired = [](const RuntimeClassRecord& kind) -> Message {
        return [&kind](HostileServerTest& t) {
            int w = t.nextId();
            ForgedMessage m;
            m.spawn(kind, w).call(ADD_CHILD, t.clientController()->playerBulletLayer->objectUID).object(w);
            m.call(gameclassid::WEAPON_FIRE, w).xy16(0.0f, 0.0f).f16(0.0f);
            return m;
        };
    };
    auto spawned = [](const RuntimeClassRecord& kind) -> Message {
        return [&kind](HostileServerTest& t) {
            ForgedMessage m;
            m.spawn(kind, t.nextId());
            return m;
        };
    };
    Message overheated = [](HostileServerTest& t) {
        ForgedMessage m;
        m.call(gameclassid::PLAYEROBJECT_SETOVERHEATED, t.clientShip()->objectUID).bit(true);
        return m;
    };
    struct Case {
        const char* name;
        // A resource of another kind that the damaged archive has there.
        const char* other;
        Message message;
    };
    const Case cases[] = {
        {"defaultWeaponSound", "flareSmall:0", fired(WeaponIonBlaster::classRecord)},
        {"gatlingSound", "flareSmall:0", fired(WeaponVulcanChaingun::classRecord)},
        {"machinegunSound", "flareSmall:0", fired(WeaponBoronRailgun::classRecord)},
        {"fontSmallOutline", "flareSmall", overheated},
        {"overheat", "flareSmall:0", overheated},
        {"plasmaMiss", "flareSmall:0", spawned(OutletPlasma::classRecord)},
        {"bulletGatling:0", "overheat", spawned(BulletGatling::classRecord)},
    };
    const ::testing::ExitedWithCode FATAL(255);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EXIT(
            {
                auto& resources = qel->pResourceManager->map;
                resources.at(c.name) = resources.at(c.other);
                send(c.message(*this));
                frames(2);
            },
            FATAL, std::string("Resource '") + c.name + "' is not a");
    }
}

// A volume's owner is a pointer that empties when the owner ends.
TEST_F(HostileServerTest, AVolumeOutlivesItsOwner)
{
    int v = nextId();
    ForgedMessage m;
    m.spawn(CollisionVolume::classRecord, v).spawn(Enemy::classRecord, v + 1);
    m.call(gameclassid::COLLISIONVOLUME_ATTACH, v).object(v + 1).xy16(0.0f, 0.0f).f16(8.0f);
    m.call(NET_DELETE, ROOT).object(v + 1);
    size_t before = logText().size();
    send(m);
    frames(4);
    ASSERT_TRUE(clientAlive()) << logText().substr(before, 2000);
    auto* volume = dynamic_cast<CollisionVolume*>(client->findObject(v));
    ASSERT_NE(volume, nullptr);
    EXPECT_EQ(volume->getOwner(), nullptr);
    volume->update();
    volume->damageOwner(nullptr, 10, 0, 0.0f, 0.0f, 0.0f);
    expectPlayingAndReleased();
}

// Placing a sequencer ends its segments; a parent among them is gone by the
// time the pose is made, which then has none.
TEST_F(HostileServerTest, PlacingASequencerAtAParentItEndsUsesNoFreedObject)
{
    int e = nextId();
    int sequencer = e + 1;
    int parent = e + 3;
    ForgedMessage m;
    m.spawn(Enemy::classRecord, e).call(gameclassid::ENEMY_CONSTRUCT, e);
    m.spawn(Enemy::classRecord, parent).call(ADD_CHILD, sequencer).object(parent);
    m.call(gameclassid::MOTIONSEQUENCER_PLACEAT, sequencer).xy16(10.0f, 20.0f).f16(0.0f).object(parent);
    send(m);
    frames(4);
    ASSERT_TRUE(clientAlive());
    EXPECT_EQ(client->findObject(parent), nullptr);
    auto* placed = dynamic_cast<MotionSequencer*>(client->findObject(sequencer));
    ASSERT_NE(placed, nullptr);
    ASSERT_NE(placed->pCurrent.get(), nullptr);
    EXPECT_EQ(placed->pCurrent.get()->parentObject.get(), nullptr);
    expectPlayingAndReleased();
}

// The same faults from a session recording end the playback, not the program.
TEST_F(HostileServerTest, OwnershipFaultsInARecordingEndThePlayback)
{
    const std::vector<RecordedCase> cases = {
        {"loot chain deeper than the bound",
         [](HostileServerTest& t) {
             constexpr int LINKS = treelimits::MAX_TREE_DEPTH + 8;
             int first = t.nextId();
             ForgedMessage m;
             for (int i = 0; i < LINKS; ++i)
                 m.spawn(Enemy::classRecord, first + 3 * i).call(gameclassid::ENEMY_CONSTRUCT, first + 3 * i);
             for (int i = 0; i + 1 < LINKS; ++i)
                 m.call(gameclassid::ENEMY_ADDLOOT, first + 3 * i).object(first + 3 * (i + 1));
             return m;
         }},
        {"the ship's volume attached to an enemy", [](HostileServerTest& t) {
             int e = t.nextId();
             auto* volume = static_cast<QelBase*>(t.clientShip()->collisionVolumes.firstChild);
             ForgedMessage m;
             m.spawn(Enemy::classRecord, e);
             m.call(gameclassid::COLLISIONVOLUME_ATTACH, volume ? volume->objectUID : -1).object(e);
             m.xy16(0.0f, 0.0f).f16(8.0f);
             return m;
         }},
    };
    expectEachPlaybackEndsAtItsMessage(cases);
}

// A copy of the controller that takes its wave away, then the launch of the
// wave: the client cannot follow a launch of nothing and leaves the session
// instead of stopping at the missing wave.
TEST_F(HostileServerTest, AWaveLaunchWithoutAWaveIsRefused)
{
    constexpr uint32_t SET_STATE_VALUE = 0x21ae2a05;
    GameController* gc = serverRoot()->gameController;
    ForgedMessage m;
    m.copy(gc->objectUID);
    Wave* kept = gc->currentWave;
    gc->currentWave = nullptr;
    m.stateOf(*server, gc);
    gc->currentWave = kept;
    m.call(SET_STATE_VALUE, controllerId()).integer(GameController::STATE_WAVE_LAUNCH);
    m.call(gameclassid::GAMECONTROLLER_ONSTATECHANGE, controllerId());
    size_t before = logText().size();
    send(m);
    expectLeftAndReleased(NetRole::QUIT_DISCONNECTED);
    EXPECT_NE(logText().find("launched without its wave object", before), std::string::npos)
        << logText().substr(before, 3000);
}

// Objects that draw with children they made themselves (a beam muzzle's beam
// and flares, a page's buttons and text) keep them as parts: a message that
// deletes the children refuses, and the client leaves before its next frame
// would draw or click with freed memory.
TEST_F(HostileServerTest, TheDrawingsAnObjectKeepsCannotBeDeletedAsItsChildren)
{
    struct Case {
        const RuntimeClassRecord* kind;
        TypedPointer<QelBase> GameController::*layer;
        bool bShown;
    };
    const Case cases[] = {
        {&OutletPlasma::classRecord, &GameController::playerBulletLayer, false},
        {&OutletCrazyBeam::classRecord, &GameController::playerBulletLayer, false},
        {&OutletLightning::classRecord, &GameController::playerBulletLayer, false},
        {&OverlayPause::classRecord, &GameController::frontEffectLayer, true},
        {&OverlayBetaComment::classRecord, &GameController::frontEffectLayer, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind->name);
        if (!manager)
            startSession();
        int made = nextId();
        ForgedMessage m;
        m.spawn(*c.kind, made).call(ADD_CHILD, (clientController()->*c.layer)->objectUID).object(made);
        if (c.bShown)
            m.call(gameclassid::MYROOTOBJECT_SETCONTEXTOVERLAY, ROOT).object(made);
        m.call(DELETE_CHILDREN, made);
        size_t before = logText().size();
        send(m);
        expectLeftAndReleased(NetRole::QUIT_DISCONNECTED);
        EXPECT_NE(logText().find("part of its owner", before), std::string::npos) << logText().substr(before, 3000);
    }
}

// Cycles whose times are all 0: a fence on and off for no time, a bubble
// whole and popped for no time, a ball passed in no time without a pause.
// Each change asks for the next at once; the client goes on, and the
// recording of a session with such a fence plays back to its end.
TEST_F(HostileServerTest, CyclesOfZeroTimesRunOnWithoutEndlessRecursion)
{
    auto layer = [](HostileServerTest& t) { return t.clientController()->enemyLayer->objectUID; };
    const std::vector<RecordedCase> cases = {
        {"fence",
         [layer](HostileServerTest& t) {
             int f = t.nextId();
             ForgedMessage m;
             m.spawn(Fence::classRecord, f).call(gameclassid::FENCE_CONSTRUCT, f).object(0).object(0).f16(0.0f);
             m.d16(0.0).d16(0.0).d16(0.0).f16(1.0f).call(ADD_CHILD, layer(t)).object(f);
             return m;
         }},
        {"bubble",
         [layer](HostileServerTest& t) {
             int b = t.nextId();
             ForgedMessage m;
             m.spawn(Bubble::classRecord, b).call(gameclassid::BUBBLE_CONSTRUCT, b).object(0).object(0).f16(20.0f);
             m.d16(0.0).d16(0.0).d16(0.0).call(ADD_CHILD, layer(t)).object(b);
             return m;
         }},
        {"football", [layer](HostileServerTest& t) {
             // The kicker's construct call registers its sequencer and container.
             int kicker = t.nextId();
             int ball = kicker + 3;
             ForgedMessage m;
             m.spawn(Enemy::classRecord, kicker).call(gameclassid::ENEMY_CONSTRUCT, kicker);
             m.spawn(Football::classRecord, ball).call(gameclassid::FOOTBALL_CONSTRUCT, ball);
             m.d16(0.0).d16(0.0).d16(0.0).xy16(0.0f, -30.0f);
             m.call(ADD_CHILD, layer(t)).object(kicker).call(ADD_CHILD, layer(t)).object(ball);
             m.call(gameclassid::FOOTBALL_ADDKICKER, ball).object(kicker);
             return m;
         }},
    };
    for (const RecordedCase& c : cases) {
        SCOPED_TRACE(c.what);
        if (!manager)
            startSession();
        size_t before = logText().size();
        send(c.message(*this));
        frames(30);
        // The ball's passes made objects on the client that the server never
        // made: the client may find the server's next messages beyond it.
        if (clientAlive() || c.what != std::string("football"))
            expectPlayingAndReleased();
        else
            expectLeftAndReleased(NetRole::QUIT_DISCONNECTED);
        EXPECT_EQ(logText().find("Can't call", before), std::string::npos);
    }
    recordSessions(true);
    startSession();
    send(cases.front().message(*this));
    frames(30);
    endAndExpectReleased();
    std::string log = playBackRecording(4000);
    EXPECT_EQ(log.find("cannot be followed"), std::string::npos) << log.substr(0, 3000);
    endAndExpectReleased();
    recordSessions(false);
}

// A wave never stands among the enemies its finish deletes: a wave a message
// spawned is not moved into the enemy layer, by a call or by a copy of the
// layer, and the client leaves before it would finish a wave that deleted
// itself.
TEST_F(HostileServerTest, AWaveCannotBeMovedIntoTheLayerItClears)
{
    struct Case {
        const char* what;
        bool bByCopy;
        const char* refusal;
    };
    const Case cases[] = {
        {"by a call", false, "(it stands outside the tree)"},
        {"by a copy of the layer", true, "child that cannot be linked here"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!manager)
            startSession();
        int layer = clientController()->enemyLayer->objectUID;
        int wave = nextId();
        ForgedMessage m;
        m.spawn(WaveDroidHorizontal::classRecord, wave);
        if (c.bByCopy)
            m.copy(layer).bit(true).object(wave).object(0);
        else
            m.call(ADD_CHILD, layer).object(wave);
        m.call(gameclassid::WAVEDROIDHORIZONTAL_FINISH, wave);
        size_t before = logText().size();
        send(m);
        expectLeftAndReleased(NetRole::QUIT_DISCONNECTED);
        EXPECT_NE(logText().find(c.refusal, before), std::string::npos) << logText().substr(before, 3000);
    }
}

// The abstract wave is no class a message can make: the client leaves at its
// spawn, before a call could ask it to create its wave.
TEST_F(HostileServerTest, TheAbstractWaveCannotBeSpawned)
{
    int wave = nextId();
    ForgedMessage m;
    m.spawn(Wave::classRecord, wave).call(gameclassid::WAVE_CREATEWAVE, wave);
    size_t before = logText().size();
    send(m);
    expectLeftAndReleased(NetRole::QUIT_DISCONNECTED);
    EXPECT_NE(logText().find("which cannot be made", before), std::string::npos)
        << logText().substr(before, 3000);
}

// Bosses, footballs and gunships that a message spawned but never constructed
// have no motion sequencer: a charge, or a move from a state change, is
// refused instead of adding motion to none, and the client leaves.
TEST_F(HostileServerTest, BossesNeverConstructedRefuseToMove)
{
    constexpr uint32_t SET_STATE_VALUE = 0x21ae2a05;
    constexpr uint32_t GOTO_STATE = 0x7b13321b;
    struct Case {
        const RuntimeClassRecord* kind;
        std::function<void(ForgedMessage&, int boss)> calls;
    };
    const Case cases[] = {
        {&BossInfinichickA::classRecord,
         [](ForgedMessage& m, int boss) {
             m.call(gameclassid::BOSSINFINICHICKA_FIRE, boss).xy16(0.0f, 0.0f).integer(BossInfinichickA::FIRE_CHARGE);
         }},
        {&BossIronChefWithArms::classRecord,
         [](ForgedMessage& m, int boss) {
             m.call(SET_STATE_VALUE, boss).integer(BossIronChefWithArms::STATE_SWOOP);
             m.call(gameclassid::BOSSIRONCHEFWITHARMS_ONSTATECHANGE, boss);
         }},
        {&BossEggCannonB::classRecord,
         [](ForgedMessage& m, int boss) {
             m.call(GOTO_STATE, boss).integer(BossEggCannonB::STATE_GUNNERS).d16(0.0);
         }},
        {&Football::classRecord,
         [](ForgedMessage& m, int ball) {
             m.call(SET_STATE_VALUE, ball).integer(Football::STATE_PLACED);
             m.call(gameclassid::FOOTBALL_ONSTATECHANGE, ball);
         }},
        {&AlliedGunship::classRecord,
         [](ForgedMessage& m, int gunship) {
             m.call(SET_STATE_VALUE, gunship).integer(AlliedGunship::STATE_PLACING);
             m.call(gameclassid::ALLIEDGUNSHIP_ONSTATECHANGE, gunship);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind->name);
        if (!manager)
            startSession();
        int boss = nextId();
        ForgedMessage m;
        m.spawn(*c.kind, boss).call(ADD_CHILD, clientController()->enemyLayer->objectUID).object(boss);
        c.calls(m, boss);
        size_t before = logText().size();
        send(m);
        expectLeftAndReleased(NetRole::QUIT_DISCONNECTED);
        EXPECT_NE(logText().find("was never constructed", before), std::string::npos) << logText().substr(before, 3000);
    }
}

// An egg cannon built under a controller that has no layers (a bare one that
// a copy of the root names) has no back layer for its barrel: it is made
// without one, and the client never deletes a registered object by hand,
// which would end the program.
TEST_F(HostileServerTest, AnEggCannonBuiltWithoutTheBackLayerStopsNoProgram)
{
    for (const RuntimeClassRecord* kind : {&BossEggCannonA::classRecord, &BossEggCannonB::classRecord}) {
        SCOPED_TRACE(kind->name);
        if (!manager)
            startSession();
        int bare = nextId();
        int cannon = bare + 1;
        ForgedMessage m;
        m.spawn(GameController::classRecord, bare).copy(ROOT);
        {
            StandIn<GameController> stand(bare);
            MyRootObject* root = serverRoot();
            GameController* kept = root->gameController;
            int keptNext = server->nextObjectUID;
            root->gameController = &stand.object;
            // The copy's next id is the one the cannon's spawn then takes.
            server->nextObjectUID = cannon;
            m.stateOf(*server, root);
            root->gameController = kept;
            server->nextObjectUID = keptNext;
        }
        m.spawn(*kind, cannon).call(gameclassid::BOSSEGGCANNON_CONSTRUCT, cannon);
        send(m);
        frames(4);
        if (!clientAlive()) {
            expectLeftAndReleased(NetRole::QUIT_DISCONNECTED);
            continue;
        }
        auto* built = dynamic_cast<BossEggCannon*>(client->findObject(cannon));
        ASSERT_NE(built, nullptr);
        EXPECT_EQ(built->barrel(), nullptr) << "no barrel without a layer to hold it";
        expectPlayingAndReleased();
    }
}
