/*
 * Tests thrown enemy shots (chick, Vorlen and food) made on the server and replicated to a client.
 * The fixture waits until play begins and keeps the ship's position. The thrown helper forwards
 * its arguments to the shot's launch, then replicates, loads and adds the shot to the server's
 * enemy-bullet layer, and onClientTwin finds the client object by UID. Tests compare position,
 * spin and food index across machines, check each shot's reach and how it leaves the view, and
 * check the food's network copy, including a refused index.
 */
#include "engine/NetRole.h"
#include "engine/Packet.h"
#include "game/GameController.h"
#include "player/BulletLaunchChick.h"
#include "player/BulletLaunchFood.h"
#include "player/BulletLaunchVorlen.h"
#include "player/PlayerObject.h"
#include "support/ShipFixture.h"
#include <gtest/gtest.h>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr double FRAME = 1.0 / 64.0;
constexpr float PI = std::numbers::pi_v<float>;

class LaunchedShotsTest : public ShipFixture {
protected:
    void SetUp() override
    {
        ShipFixture::SetUp();
        if (IsSkipped())
            return;
        untilPlaying();
        at = ship.first->position;
    }

    // A throw made by the server alone, as a boss makes it.
    template <class T, class... Launch> T* thrown(Launch... launch)
    {
        use(*server);
        auto* shot = new T;
        server->registerObject(shot, 0);
        shot->rpc_local_launch(launch...);
        shot->rpc_netPostReplicate();
        shot->rpc_local_onLoaded();
        onServer.controller->enemyBulletLayer->rpc_local_addChild(shot);
        return shot;
    }
    template <class T> T* onClientTwin(T* onServerObject)
    {
        return dynamic_cast<T*>(client->findObject(onServerObject->objectUID));
    }

    Vector3 at;
};

}

TEST_F(LaunchedShotsTest, AThrowFliesAlikeOnServerAndClientAndOnlyTheClientSpinsIt)
{
    // At heading 0 and 200 a second, 32 frames move each shot 100 units right, from at.x - 300 to
    // at.x - 200.
    auto* chick = thrown<BulletLaunchChick>(Vector3{at.x - 300.0f, at.y + 250.0f, 0.0f}, 0.0f, 200.0f);
    auto* vorlen = thrown<BulletLaunchVorlen>(Vector3{at.x - 300.0f, at.y + 200.0f, 0.0f}, 0.0f, 200.0f);
    auto* food = thrown<BulletLaunchFood>(3, Vector3{at.x - 300.0f, at.y + 150.0f, 0.0f}, 0.0f, 200.0f);
    frames(32, FRAME);
    // All three are read through the Bullet base, so each twin also comes back as a Bullet.
    for (Bullet* shot : std::initializer_list<Bullet*>{chick, vorlen, food}) {
        auto* twin = onClientTwin(shot);
        ASSERT_NE(twin, nullptr);
        EXPECT_NEAR(shot->position.x, at.x - 200.0f, 0.5f) << "200 units a second for half a second";
        EXPECT_NEAR(twin->position.x, shot->position.x, 0.5f);
        EXPECT_NEAR(twin->position.y, shot->position.y, 0.5f);
        EXPECT_EQ(twin->playerOwner.get(), nullptr) << "an enemy shot";
    }
    EXPECT_FLOAT_EQ(chick->rotation.z, 0.0f) << "the server does not spin it";
    EXPECT_NE(onClientTwin(chick)->rotation.z, 0.0f);
    // The chick's spin must lie between one and two full turns, and the food's must be at least
    // two turns.
    EXPECT_GE(std::fabs(onClientTwin(chick)->spin), 2.0f * PI);
    EXPECT_LT(std::fabs(onClientTwin(chick)->spin), 4.0f * PI);
    EXPECT_GE(std::fabs(onClientTwin(food)->spin), 4.0f * PI);
    EXPECT_EQ(onClientTwin(food)->foodIndex, 3);
    // The food picture is compared by pointer between the server's shot and the client's.
    EXPECT_EQ(onClientTwin(food)->pSkin, food->pSkin) << "the same food picture";
}

TEST_F(LaunchedShotsTest, AVorlenHitsFromTwiceTheDistanceOfAChick)
{
    // Passing 18 + 15 units beside the ship's centre: within the Vorlen's reach,
    // outside the chick's.
    struct Case {
        bool bVorlen;
        bool bHits;
    };
    for (const Case& c : {Case{false, false}, Case{true, true}}) {
        // VOLUME_RADIUS is the 18 in the note above. At 400 a second, 64 frames move each throw
        // 400 units down, past the ship.
        Vector3 from{at.x + PlayerObject::VOLUME_RADIUS + 15.0f, at.y + 200.0f, 0.0f};
        if (c.bVorlen)
            thrown<BulletLaunchVorlen>(from, -PI / 2.0f, 400.0f);
        else
            thrown<BulletLaunchChick>(from, -PI / 2.0f, 400.0f);
        frames(64, FRAME);
        // Cases run in order against the same ship: the chick, which must miss, comes first so the
        // Vorlen still has a playing ship to hit.
        EXPECT_EQ(ship.first->state == PlayerObject::STATE_DESTROYED, c.bHits) << c.bVorlen;
        EXPECT_TRUE(childrenOf(onServer.controller->enemyBulletLayer).empty()) << "gone off screen or on impact";
        EXPECT_TRUE(childrenOf(onClient.controller->enemyBulletLayer).empty());
    }
}

TEST_F(LaunchedShotsTest, FoodFromOutsideTheViewFliesInAndLeavesOnlyMovingAway)
{
    // 100 above the top edge, falling.
    auto* food = thrown<BulletLaunchFood>(1, Vector3{at.x + 200.0f, 400.0f, 0.0f}, -PI / 2.0f, 200.0f);
    frames(8, FRAME);
    EXPECT_EQ(childrenOf(onServer.controller->enemyBulletLayer).size(), 1u) << "off screen but heading in";
    EXPECT_NE(onClientTwin(food), nullptr);
    // Five seconds at 200 a second is 1000 units, which carries it past the bottom edge at -300.
    frames(64 * 5, FRAME);
    EXPECT_TRUE(childrenOf(onServer.controller->enemyBulletLayer).empty()) << "left through the bottom";
    EXPECT_TRUE(childrenOf(onClient.controller->enemyBulletLayer).empty());
}

TEST(BulletLaunchFoodTest, OffScreenFoodLeavesOnlyBeyondAnEdgeAndMovingAway)
{
    struct Case {
        float x, y, heading;
        bool bLeaving;
    };
    // Bounds are left -400, top 300, right 400 and bottom -300. A point beyond an edge and heading
    // out counts as leaving; heading back in does not, and a point inside never does.
    const Case cases[] = {
        {0.0f, 400.0f, -PI / 2.0f, false}, {0.0f, 400.0f, PI / 2.0f, true},  {0.0f, -400.0f, -PI / 2.0f, true},
        {0.0f, -400.0f, PI / 2.0f, false}, {500.0f, 0.0f, 0.0f, true},       {500.0f, 0.0f, PI, false},
        {-500.0f, 0.0f, PI, true},         {-500.0f, 0.0f, 0.0f, false},     {0.0f, 0.0f, 0.0f, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BulletLaunchFood::isLeaving({c.x, c.y, 0.0f}, c.heading, -400.0f, 300.0f, 400.0f, -300.0f),
                  c.bLeaving)
            << c.x << " " << c.y << " " << c.heading;
}

TEST_F(LaunchedShotsTest, AFoodIndexThatNamesNoPictureNeverReachesTheShot)
{
    // Six foods means valid indices 0 to 5, so 99 and 6 name no picture.
    ASSERT_EQ(BulletLaunchFood::foodCount(), 6);
    auto* food = thrown<BulletLaunchFood>(99, Vector3{at.x, at.y + 200.0f, 0.0f}, 0.0f, 10.0f);
    // An index out of range at launch falls back to 0.
    EXPECT_EQ(food->foodIndex, 0) << "the first food is thrown";
    frame(FRAME);
    ASSERT_NE(onClientTwin(food), nullptr);
    EXPECT_EQ(onClientTwin(food)->foodIndex, 0);

    // A copy naming a seventh food fails the packet and changes nothing.
    use(*server);
    // The same netCopy call writes the fresh packet on the server and, after rewindToRead, reads
    // it on the client.
    food->foodIndex = 6;
    Packet packet(Packet::PACKET_NETWORK, -1);
    food->netCopy(&packet);
    ASSERT_FALSE(packet.hasError());
    packet.rewindToRead();
    use(*client);
    BulletLaunchFood* twin = onClientTwin(food);
    twin->netCopy(&packet);
    use(*server);
    // Reading an index of 6 marks the packet with an error and leaves the twin's index at its
    // earlier 0.
    EXPECT_TRUE(packet.hasError());
    EXPECT_EQ(twin->foodIndex, 0);
}

// The tumbling Vorlen is a bullet of its own, not a kind of thrown chick.
TEST(LaunchedShotsTree, TheThrownKindsHangBelowTheBullet)
{
    // The parent link itself is checked, so none of the three may sit under another bullet class.
    for (const RuntimeClassRecord* kind :
         {&BulletLaunchChick::classRecord, &BulletLaunchVorlen::classRecord, &BulletLaunchFood::classRecord})
        EXPECT_EQ(kind->parent, &Bullet::classRecord) << kind->name;
    EXPECT_FALSE(BulletLaunchVorlen::classRecord.isKindOf(&BulletLaunchChick::classRecord));
}

// The food's copy: the bullet's part, the food index as a compact signed
// integer, the speed as a 16-bit float; a negative index is refused.
TEST_F(LaunchedShotsTest, TheFoodsCopyCarriesItsIndexAsACompactSignedInteger)
{
    auto* food = thrown<BulletLaunchFood>(4, Vector3{at.x, at.y + 200.0f, 0.0f}, 0.0f, 10.0f);
    frame(FRAME);
    use(*server);
    Packet sent(Packet::PACKET_NETWORK, -1);
    food->netCopy(&sent);
    Packet expected(Packet::PACKET_NETWORK, -1);
    food->Bullet::netCopy(&expected);
    int index = 4;
    float speed = 10.0f;
    expected.doInt(index);
    expected.doFloat16(speed);
    // The expected bytes are built by hand: the Bullet part, then the index through doInt, then
    // the speed through doFloat16. Equal lengths and bytes show the food writes nothing else.
    ASSERT_EQ(sent.getLength(), expected.getLength());
    EXPECT_EQ(std::vector<uint8_t>(sent.getData(), sent.getData() + sent.getLength()),
              std::vector<uint8_t>(expected.getData(), expected.getData() + expected.getLength()));

    Packet negative(Packet::PACKET_NETWORK, -1);
    food->Bullet::netCopy(&negative);
    // A hand-built packet with index -1 checks that a negative value fails the read even though
    // the signed encoding can hold it. The twin keeps its 4.
    index = -1;
    negative.doInt(index);
    negative.doFloat16(speed);
    negative.rewindToRead();
    use(*client);
    BulletLaunchFood* twin = onClientTwin(food);
    ASSERT_NE(twin, nullptr);
    twin->netCopy(&negative);
    use(*server);
    EXPECT_TRUE(negative.hasError());
    EXPECT_EQ(twin->foodIndex, 4);
}
