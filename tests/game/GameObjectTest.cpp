/*
 * Tests game objects on a paired server and client, mostly by watching the callbacks the base
 * class makes into Craft. Craft records crashes, state changes, visibility tests and draw order.
 * twins creates a server object (first) and its client copy (second), and attachVolume gives both
 * a collision volume. Server-side calls are followed by toClient before the client copy is
 * checked. Crash cases sweep a ship's volumes between two frames against volumes in the server
 * controller's enemy list.
 */
#include "engine/NetRole.h"
#include "engine/Packet.h"
#include "engine/Qel.h"
#include "game/CollisionVolume.h"
#include "game/GameController.h"
#include "game/GameObject.h"
#include "game/MyRootObject.h"
#include "game/ObjectLinkNode.h"
#include "game/PlayerInfo.h"
#include "render/Sound.h"
#include "support/GameRoles.h"
#include "support/SoundFiles.h"
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A game object that notes its crashes, state changes and visibility tests.
class Craft : public GameObject {
public:
    // Records each crash in the order reported, keeping the ship's own volume and the volume it
    // hit.
    void local_onCrash(CollisionVolume* own, CollisionVolume* other) override { crashes.push_back({own, other}); }
    void local_onStateChange() override { ++stateChanges; }
    void updateVisibility() override
    {
        // Counted so tests can see whether isOnScreen ran a fresh test or reused the frame's
        // result.
        ++visibilityTests;
        GameObject::updateVisibility();
    }
    // Appends "object" to drawn when the object is drawn, so render order can be read back; drawn
    // must be set before render is called.
    void applyColor() override { drawn->push_back("object"); }

    struct Crash {
        CollisionVolume* own;
        CollisionVolume* other;
    };
    std::vector<Crash> crashes;
    int stateChanges = 0;
    int visibilityTests = 0;
    std::vector<std::string>* drawn = nullptr;
};

// A child that appends "child" when rendered, used to see whether children draw before or after
// their parent.
class Mark : public QelBase {
public:
    void render() override { drawn->push_back("child"); }
    std::vector<std::string>* drawn = nullptr;
};

class GameObjectTest : public GameRoles {
protected:
    using Pair = std::pair<Craft*, Craft*>;

    // Twins placed at the position on both machines.
    Pair craftAt(float x, float y)
    {
        Pair craft = twins<Craft>();
        for (Craft* c : {craft.first, craft.second})
            c->local_setPosition(x, y, 0.0f);
        return craft;
    }
    // An enemy-side volume of radius r at (x, y), in the server's enemy list.
    std::pair<CollisionVolume*, CollisionVolume*> enemyAt(float x, float y, float r)
    {
        Pair enemy = craftAt(x, y);
        auto volume = attachVolume(enemy, 0.0f, 0.0f, r);
        // Only the server's side goes into the enemy list, since crash checks run on the server.
        enemy.first->registerCollisionVolumes(&onServer.controller->enemyVolumeList);
        return volume;
    }
    // Moves both twins during a new frame, so that their volumes sweep from the
    // old position to the new one.
    void moveTo(Pair craft, float x, float y)
    {
        nextFrame();
        // Both twins move, so the client copy stays where the server put it.
        craft.first->local_setPosition(x, y, 0.0f);
        craft.second->local_setPosition(x, y, 0.0f);
    }
};

}

TEST_F(GameObjectTest, HeadingIsUnsetUntilGivenThenPointsAlongTheAngle)
{
    GameObject object;
    // A fresh object has a zero heading vector, not (1, 0, 0), until setHeading is called.
    EXPECT_EQ(object.heading, 0.0f);
    EXPECT_EQ(object.headingVector, (Vector3{0.0f, 0.0f, 0.0f}));
    // 1.5707964 is pi/2 as a float, so the vector (cos, sin, 0) comes out close to (0, 1, 0).
    object.setHeading(1.5707964f);
    EXPECT_NEAR(object.headingVector.x, 0.0f, 1e-6f);
    EXPECT_NEAR(object.headingVector.y, 1.0f, 1e-6f);
    EXPECT_EQ(object.headingVector.z, 0.0f);
}

TEST_F(GameObjectTest, PointsGrowWithDifficulty)
{
    // Points triple with each difficulty step: 1000 times 3^difficulty gives 1000, 3000 and 9000.
    const int expected[3] = {1000, 3000, 9000};
    GameObject object;
    object.points = 1000;
    for (int difficulty = 0; difficulty < 3; ++difficulty) {
        onServer.controller->difficulty = difficulty;
        EXPECT_EQ(object.calcPoints(), expected[difficulty]) << "difficulty " << difficulty;
    }
    // Difficulty 3 lies outside 0..2 and fails an assertion that exits with code 255.
    onServer.controller->difficulty = 3;
    EXPECT_EXIT(object.calcPoints(), ::testing::ExitedWithCode(255), "GC->difficulty<=2");
}

TEST_F(GameObjectTest, OnScreenIsTestedOncePerFrameAndNeverWhileHidden)
{
    Craft craft;
    EXPECT_TRUE(craft.isOnScreen());
    // The second call in the same frame reuses the first result, so the count stays at 1.
    EXPECT_TRUE(craft.isOnScreen());
    EXPECT_EQ(craft.visibilityTests, 1);
    nextFrame();
    craft.isOnScreen();
    EXPECT_EQ(craft.visibilityTests, 2);

    // With bDontDraw set and bVisible false, isOnScreen answers false without testing, even on a
    // new frame.
    craft.bDontDraw = true;
    craft.bVisible = false;
    nextFrame();
    EXPECT_FALSE(craft.isOnScreen());
    EXPECT_EQ(craft.visibilityTests, 2);
}

TEST_F(GameObjectTest, ChildrenAreDrawnAfterTheObjectUnlessTheyComeFirst)
{
    std::vector<std::string> drawn;
    Craft craft;
    craft.bSkipVisibility = true;
    craft.drawn = &drawn;
    auto* mark = new Mark;
    mark->drawn = &drawn;
    craft.addChild(mark);
    craft.render();
    EXPECT_EQ(drawn, (std::vector<std::string>{"object", "child"}));
    drawn.clear();
    // With bChildrenFirst set, the child draws before the object.
    craft.bChildrenFirst = true;
    craft.render();
    EXPECT_EQ(drawn, (std::vector<std::string>{"child", "object"}));
}

TEST_F(GameObjectTest, ACopyPlacesTheClientsObjectInThePlayFieldPlane)
{
    auto player = addPlayer(7, 0);
    auto craft = twins<Craft>();
    auto volume = attachVolume(craft, 4.0f, 0.0f, 8.0f);
    Craft& s = *craft.first;
    // The server's transform is fully 3D; the copy keeps x and y of position, only the z rotation,
    // and x and y of scale with z reset to 1.
    s.position = {10.0f, 20.0f, 30.0f};
    s.rotation = {0.1f, 0.2f, 0.3f};
    s.scale = {2.0f, 3.0f, 4.0f};
    s.updateVisual();
    s.setHeading(1.5f);
    s.bInvulnerable = true;
    s.playerOwner.set(player.first);
    // The client's volume is detached first, so the check below shows that the copy attaches it
    // again.
    craft.second->collisionVolumes.removeChild(volume.second);

    copyToClient(craft.first, craft.second);

    Craft& c = *craft.second;
    EXPECT_EQ(c.position, (Vector3{10.0f, 20.0f, 0.0f}));
    EXPECT_NEAR(c.rotation.z, 0.3f, 1e-3f);
    EXPECT_EQ(c.rotation.x, 0.0f);
    EXPECT_EQ(c.rotation.y, 0.0f);
    EXPECT_EQ(c.scale, (Vector3{2.0f, 3.0f, 1.0f}));
    EXPECT_NEAR(c.heading, 1.5f, 1e-3f);
    EXPECT_NEAR(c.headingVector.y, std::sin(1.5f), 1e-3f);
    EXPECT_TRUE(c.bInvulnerable);
    EXPECT_EQ(c.getPlayerOwner(), player.second);
    EXPECT_EQ(c.collisionVolumes.firstChild, volume.second);
    // The volume sits 4 units out along x; scale x of 2 gives 8, and rotation z of 0.3 turns the
    // offset to an angle of about 0.3.
    Vector3 offset = volume.second->position - c.position;
    EXPECT_NEAR(offset.length(), 8.0f, 0.05f) << "the volume follows the copied transform";
    EXPECT_NEAR(std::fabs(std::atan2(offset.y, offset.x)), 0.3f, 1e-2f);
    EXPECT_EQ(volume.second->position.z, 0.0f);
}

TEST_F(GameObjectTest, OwnerAndInvulnerabilityAreSetOnEveryMachine)
{
    auto player = addPlayer(7, 1);
    auto craft = twins<Craft>();
    // Both RPCs also take effect on the server, as the last two checks show.
    craft.first->rpc_local_setPlayerOwner(player.first);
    craft.first->rpc_local_setInvulnerable(true);
    EXPECT_EQ(toClient(), 2);
    EXPECT_EQ(craft.second->getPlayerOwner(), player.second);
    EXPECT_TRUE(craft.second->bInvulnerable);
    EXPECT_EQ(craft.first->getPlayerOwner(), player.first);
    EXPECT_TRUE(craft.first->bInvulnerable);
}

TEST_F(GameObjectTest, AnOwnerlessObjectHasNoPlayerToName)
{
    Craft craft;
    // An object without an owner fails the playerOwner!=NULL assertion and exits with code 255.
    EXPECT_EXIT(craft.getPlayerOwner(), ::testing::ExitedWithCode(255), "playerOwner!=NULL");
}

// The ship's volume (radius 10) sweeps from (0, -450) to (0, 0) in one frame
// against one enemy-side volume; the play field ends at y = -300.
TEST_F(GameObjectTest, CrashesAreFoundAlongThePathOfTheFrame)
{
    struct Case {
        const char* name;
        float x, y, r;
        bool bDisabled, bInvulnerableOwner, bDead;
        bool bCrash;
    };
    // The ship ends at (0, 0) with radius 10. At (12, 0) with radius 5, the gap is 12 < 15, so it
    // crashes. At (15, 0) the gap equals 15, and merely touching is not a crash. At y -340 with
    // radius 30, the volume tops out at -310, below the field's -300. At -320 it reaches -290,
    // inside the field.
    const Case cases[] = {
        {"on the path", 0, -120, 5, false, false, false, true},
        {"at the end", 12, 0, 5, false, false, false, true},
        {"beside the path", 40, -120, 5, false, false, false, false},
        {"touching only", 15, 0, 5, false, false, false, false},
        {"disabled", 0, -120, 5, true, false, false, false},
        {"outside the play field", 0, -340, 30, false, false, false, false},
        {"overlapping the play field", 0, -320, 30, false, false, false, true},
        {"invulnerable owner", 0, -120, 5, false, true, false, false},
        {"volume gone", 0, -120, 5, false, false, true, false},
    };
    for (const Case& c : cases) {
        // Cleared so that volumes from earlier cases take no part.
        onServer.controller->enemyVolumeList.deleteChildren();
        Pair ship = craftAt(0.0f, -450.0f);
        auto own = attachVolume(ship, 0.0f, 0.0f, 10.0f);
        auto other = enemyAt(c.x, c.y, c.r);
        other.first->bEnabled = !c.bDisabled;
        // The enemy volume's owner is the enemy craft, whose invulnerability is toggled here.
        other.first->getOwner()->bInvulnerable = c.bInvulnerableOwner;
        if (c.bDead)
            static_cast<ObjectLinkNode*>(onServer.controller->enemyVolumeList.firstChild)->target.set(nullptr);
        moveTo(ship, 0.0f, 0.0f);

        ship.first->checkCrashCollisions();
        // toClient carries the crash to the client copy, which records it against its own twin
        // volumes; use(*server) switches back for the next case.
        toClient();
        use(*server);
        ASSERT_EQ(ship.first->crashes.size(), c.bCrash ? 1u : 0u) << c.name;
        ASSERT_EQ(ship.second->crashes.size(), c.bCrash ? 1u : 0u) << c.name;
        if (c.bCrash) {
            EXPECT_EQ(ship.first->crashes[0].own, own.first) << c.name;
            EXPECT_EQ(ship.second->crashes[0].own, own.second) << c.name;
            EXPECT_EQ(ship.second->crashes[0].other, other.second) << c.name;
        }
    }
}

TEST_F(GameObjectTest, EachOwnVolumeReportsOneCrashAtMost)
{
    Pair ship = craftAt(0.0f, -200.0f);
    auto front = attachVolume(ship, 0.0f, 20.0f, 10.0f);
    auto back = attachVolume(ship, 0.0f, -20.0f, 10.0f);
    // The disabled volume lies on the path of the enemy at (30, -50) but reports nothing.
    auto disabled = attachVolume(ship, 30.0f, 0.0f, 10.0f);
    disabled.first->bEnabled = false;
    auto first = enemyAt(0.0f, -100.0f, 5.0f);
    enemyAt(0.0f, -50.0f, 5.0f);
    enemyAt(30.0f, -50.0f, 5.0f);
    moveTo(ship, 0.0f, 0.0f);

    ship.first->checkCrashCollisions();
    // Both enabled volumes sweep through the enemies at -100 and -50, yet each reports only one
    // crash, naming the first listed volume it hits.
    ASSERT_EQ(ship.first->crashes.size(), 2u);
    EXPECT_EQ(ship.first->crashes[0].own, front.first);
    EXPECT_EQ(ship.first->crashes[0].other, first.first) << "the first volume of the list that is hit";
    EXPECT_EQ(ship.first->crashes[1].own, back.first);
    EXPECT_EQ(ship.first->crashes[1].other, first.first);
}

TEST_F(GameObjectTest, CrashTestsBelongToTheServer)
{
    Craft craft;
    use(*client);
    // Called on a client, the check fails the server-role assertion and exits with code 255.
    EXPECT_EXIT(craft.checkCrashCollisions(), ::testing::ExitedWithCode(255), "THEROLE->isServer\\(\\)");
}

TEST_F(GameObjectTest, AStateChangeRunsOnEveryMachineWithTheNewState)
{
    auto craft = twins<Craft>();
    // Both machines end in state 4, and each runs local_onStateChange exactly once.
    craft.first->setState(4);
    EXPECT_EQ(toClient(), 2);
    EXPECT_EQ(craft.second->state, 4);
    EXPECT_EQ(craft.second->stateChanges, 1);
    EXPECT_EQ(craft.first->stateChanges, 1);
}

TEST_F(GameObjectTest, ADestroyedObjectEndsItsVolumesAndLeavesDeadLinks)
{
    auto* onServerSide = new Craft;
    auto* onClientSide = new Craft;
    server->registerObject(onServerSide, 0);
    client->registerObject(onClientSide, onServerSide->objectUID);
    // The outgoing packet is emptied after registration, so the next toClient carries only what
    // follows.
    server->outgoingPacket.clear();
    auto volume = std::pair{new CollisionVolume, new CollisionVolume};
    server->registerObject(volume.first, 0);
    client->registerObject(volume.second, volume.first->objectUID);
    server->outgoingPacket.clear();
    volume.first->rpc_local_attach(onServerSide, 0, 0, 0, 5);
    toClient();
    onServerSide->collisionVolumes.addChild(volume.first);
    onClientSide->collisionVolumes.addChild(volume.second);
    // The id is kept so each role can be asked for the volume after destroy.
    int volumeId = volume.first->objectUID;
    use(*server);
    onServerSide->registerCollisionVolumes(&onServer.controller->enemyVolumeList);
    use(*client);
    onClientSide->registerCollisionVolumes(&onClient.controller->enemyVolumeList);

    use(*server);
    onServerSide->destroy();
    toClient();
    for (auto [role, side] : {std::pair{server.get(), &onServer}, std::pair{client.get(), &onClient}}) {
        use(*role);
        EXPECT_EQ(role->findObject(volumeId), nullptr);
        QelBase& list = side->controller->enemyVolumeList;
        ASSERT_NE(list.firstChild, nullptr);
        // The list keeps its node, but the node's target is gone; pruneVolumeLists removes such
        // dead nodes.
        EXPECT_EQ(ObjectLinkNode::firstTarget(list), nullptr);
        side->controller->pruneVolumeLists();
        EXPECT_EQ(list.firstChild, nullptr);
    }
}

TEST_F(GameObjectTest, SoundsPlayOnlyOnAClientThatIsNotMuted)
{
    Sound sound("pop", SoundFiles::sineWav(440.0, 0.1, 22050), false, 2);
    struct Case {
        const char* name;
        bool bServer, bMuted, bPlays;
    };
    const Case cases[] = {
        {"server pass", true, false, false},
        {"client pass", false, false, true},
        {"muted client", false, true, false},
    };
    for (const Case& c : cases) {
        NetRole& role = c.bServer ? *server : *client;
        role.bSilent = c.bMuted;
        use(role);
        // Set before the call, to check that clientPlaySoundAt leaves the flag as it found it.
        role.bExecutesOnServer = true;
        // A play changes lastPlayTime away from -1000, which is how the case detects that the
        // sound played.
        sound.lastPlayTime = -1000.0;
        clientPlaySoundAt(&sound, 10.0f, 0.0f, 0.0f, 0.0f, 0.1f);
        EXPECT_EQ(sound.lastPlayTime != -1000.0, c.bPlays) << c.name;
        EXPECT_TRUE(role.bExecutesOnServer) << c.name << ": the flag is restored";
        // Both flags are cleared so the next case starts from a plain role.
        role.bExecutesOnServer = false;
        role.bSilent = false;
    }
}
