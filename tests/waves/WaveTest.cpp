/*
 * Tests the base Wave class on its own, on a server and a client role built over the generated
 * data archive. The tests cover the title's starfield speed and music, which fields a network copy
 * carries, how variants are validated, zone sign placement on the client, and completion and
 * finishing. The last test checks that lookups by an unknown class name stop the program with the
 * name in the message.
 */
#include "app/Global.h"
#include "bosses/NamedBullet.h"
#include "effects/DangerZoneSign.h"
#include "effects/SafeZoneSign.h"
#include "engine/NetRole.h"
#include "engine/Packet.h"
#include "engine/Qel.h"
#include "game/GameController.h"
#include "support/GameRoles.h"
#include "support/GeneratedArchive.h"
#include "waves/Wave.h"
#include "waves/WaveBoss.h"
#include "waves/WaveBuilder.h"
#include <filesystem>
#include <gtest/gtest.h>

namespace {

// The game's roles over the generated data, whose fonts the zone signs use.
class WaveTest : public GameRoles {
protected:
    void SetUp() override
    {
        GameRoles::SetUp();
        // Without the archive, the rest of the fixture, and every test, is skipped.
        if (!std::filesystem::exists(GeneratedArchive::path()))
            GTEST_SKIP() << "no generated data archive";
        GeneratedArchive::startGlobal();
        use(*server);
    }
    // The global started in SetUp is freed only after the roles are released. The pointer is then
    // cleared, so the next test starts from null.
    void afterRolesReleased() override
    {
        delete global;
        global = nullptr;
    }
};

}

TEST_F(WaveTest, TheTitleSetsTheStarfieldSpeedAndABossWavesMusic)
{
    const struct {
        int wave;
        bool bBoss;
        int music;
        float speed;
        int expectedMusic;
    } cases[] = {{0, false, 0, 25.0f, 0}, {8, false, 2, 225.0f, 2}, {9, true, 0, 0.0f, 4}, {119, true, 5, 0.0f, 5}};
    for (const auto& c : cases) {
        onServer.controller->local_setWave(c.wave);
        Wave wave;
        wave.bBoss = c.bBoss;
        wave.music = c.music;
        wave.local_showTitle();
        EXPECT_FLOAT_EQ(wave.starfieldSpeed, c.speed) << c.wave;
        EXPECT_EQ(wave.music, c.expectedMusic) << c.wave;
    }
    // Clears the server's outgoing packet, so that nothing queued by these local calls is left
    // behind.
    server->outgoingPacket.clear();
}

TEST_F(WaveTest, ACopyCarriesTheFlagsViewAndVariant)
{
    auto wave = twins<Wave>();
    wave.first->bBoss = true;
    wave.first->zoom = 2.5f;
    wave.first->scrollAngle = 0.0f;
    wave.first->music = 5;
    wave.first->variant = 3;
    wave.first->bCleanSweep = true;
    copyToClient(wave.first, wave.second);
    EXPECT_TRUE(wave.second->bBoss);
    EXPECT_EQ(wave.second->zoom, 2.5f);
    EXPECT_EQ(wave.second->scrollAngle, 0.0f);
    EXPECT_EQ(wave.second->music, 5);
    EXPECT_EQ(wave.second->variant, 3);
    // bCleanSweep is not carried by the copy, so the client keeps its own default.
    EXPECT_FALSE(wave.second->bCleanSweep) << "each machine's class sets it";
}

TEST_F(WaveTest, AVariantOutsideTheCampaignsIsRefusedNotStored)
{
    auto wave = twins<Wave>();
    wave.first->variant = 99;
    Packet packet(Packet::PACKET_NETWORK, -1);
    wave.first->netCopy(&packet);
    packet.rewindToRead();
    wave.second->netCopy(&packet);
    // The reader rejects the variant and marks the packet as in error. The client's variant stays
    // at its default of 0.
    EXPECT_TRUE(packet.hasError()) << "a copy with variant 99 is dropped";
    EXPECT_EQ(wave.second->variant, 0);
    // Values below 0, at or above VARIANTS, or far out of range are ignored by the setter, while 7
    // is accepted.
    for (int bad : {-1, Wave::VARIANTS, 1 << 20}) {
        wave.second->local_setVariant(bad);
        EXPECT_EQ(wave.second->variant, 0) << bad;
    }
    wave.second->local_setVariant(7);
    EXPECT_EQ(wave.second->variant, 7);
}

TEST_F(WaveTest, ZoneSignsAppearOnClientsAtWholeUnits)
{
    onClient.controller->backEffectLayer = make<QelBase>(client.get(), -1);
    auto wave = twins<Wave>();
    // The arguments are position, a z that is not sent, a size, and whether the zone is safe. true
    // yields a SafeZoneSign and false a DangerZoneSign, added to the client's back effect layer in
    // call order.
    wave.first->rpc_client_createZoneSign(10.7f, 20.5f, 5.0f, 64.0f, true);
    wave.first->rpc_client_createZoneSign(-10.7f, -3.9f, 0.0f, 32.0f, false);
    toClient();
    QelBase* layer = onClient.controller->backEffectLayer;
    ASSERT_EQ(layer->countChildren(), 2);
    auto* safe = dynamic_cast<SafeZoneSign*>(layer->firstChild);
    auto* danger = dynamic_cast<DangerZoneSign*>(layer->lastChild);
    ASSERT_TRUE(safe && danger);
    // Coordinates are cut toward zero, not floored: 10.7 becomes 10, and -3.9 becomes -3, not -4.
    EXPECT_EQ(safe->position.x, 10.0f);
    EXPECT_EQ(safe->position.y, 20.0f);
    EXPECT_EQ(safe->position.z, 0.0f) << "z is not sent";
    EXPECT_EQ(danger->position.x, -10.0f);
    EXPECT_EQ(danger->position.y, -3.0f);
}

TEST_F(WaveTest, FinishingEmptiesTheEnemyAndTrackLayersOnEveryMachine)
{
    for (auto* side : {&onServer, &onClient}) {
        NetRole* role = side == &onServer ? server.get() : client.get();
        // Both machines get layers and children under the same ids (20/21 and 30/31), so that the
        // finish reaches matching objects on each side.
        side->controller->enemyLayer = make<QelBase>(role, 20);
        side->controller->trackLayer = make<QelBase>(role, 21);
        for (auto [layer, id] : {std::pair{side->controller->enemyLayer.get(), 30}, std::pair{side->controller->trackLayer.get(), 31}}) {
            auto* child = new QelBase;
            role->registerObject(child, id);
            layer->addChild(child);
        }
    }
    use(*server);
    auto wave = twins<Wave>();
    // isComplete is false while any essential or non-essential count is above zero.
    onServer.controller->essentialCount = 1;
    EXPECT_FALSE(wave.first->isComplete()) << "an enemy counted itself this frame";
    onServer.controller->essentialCount = 0;
    EXPECT_TRUE(wave.first->isComplete());
    onServer.controller->nonEssentialCount = 1;
    EXPECT_FALSE(wave.first->isComplete()) << "non-essential enemies still there";

    wave.first->rpc_local_finish();
    toClient();
    for (auto* side : {&onServer, &onClient}) {
        EXPECT_EQ(side->controller->enemyLayer->countChildren(), 0);
        EXPECT_EQ(side->controller->trackLayer->countChildren(), 0);
    }
    // The base Wave builds no wave of its own. Calling it exits with code 255 and that message.
    EXPECT_EXIT(wave.first->local_createWave(), ::testing::ExitedWithCode(255), "Attempt to create abstract wave.");
}

// A class named in code that names no class is a mistake of the program, not
// of its input: it stops the program instead of dropping the enemy.
TEST_F(WaveTest, AMistypedClassNameIsAFatalError)
{
    WaveBuilder build(*onServer.controller);
    // Each lookup exits with code 255, and the rejected name appears in the message.
    EXPECT_EXIT(build.enemyByName("UfoPilotX"), ::testing::ExitedWithCode(255), "UfoPilotX");
    EXPECT_EXIT(build.heldByName("Wave"), ::testing::ExitedWithCode(255), "Wave");
    EXPECT_EXIT(WaveBoss::makeByName("BossSuperchik"), ::testing::ExitedWithCode(255), "BossSuperchik");
    EXPECT_EXIT(NamedBullet::launchTaper("BulletTaperBlu", nullptr, Vector3{}, 0.0f, 0.1f, 1.0f, 0.1f),
                ::testing::ExitedWithCode(255), "BulletTaperBlu");
    EXPECT_EXIT(NamedBullet::launchSweep("BulletTaperBlue", nullptr, Vector3{}, 0.0f, 1.0f, 1.0f, 0.1f),
                ::testing::ExitedWithCode(255), "BulletTaperBlue") << "a beam of the other kind";
}
