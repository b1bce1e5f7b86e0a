/*
 * Exercises the player ship on a server and a client side by side: the ".first" of each fixture
 * pair is the server's object and ".second" the client's copy, so most checks look at both. Time
 * moves in fixed steps of FRAME, and state changes are counted in frames, so one second is 64
 * frames. Each test drives the ship through the game's own calls (weapon changes, damage, recoil,
 * movement input, speech, chat) and then reads the results on both sides. The save and load
 * helpers write a player record to a SavePacket and read it back, which lets a test change single
 * bytes in between.
 */
#include "app/Global.h"
#include "app/ProfileLastPowerLevel.h"
#include "effects/ContextStarfield.h"
#include "engine/NetRole.h"
#include "engine/SavePacket.h"
#include "game/CollisionVolume.h"
#include "game/GameController.h"
#include "game/PlayerInfo.h"
#include "player/PlayerObject.h"
#include "player/ShieldSidekick.h"
#include "player/Weapon.h"
#include "support/ShipFixture.h"
#include <gtest/gtest.h>

namespace {

// Sixty-four steps make one second, so the expected counts of 64 below stand for one second and 16
// for a quarter.
constexpr double FRAME = 1.0 / 64.0;

class ShipTest : public ShipFixture {
protected:
    // The frame count until the server's ship reaches the state.
    int framesUntil(int state, int limit = 400)
    {
        // The state is checked before each step, so a ship already in the state gives 0, and -1
        // means it never got there within the limit.
        for (int i = 0; i < limit; ++i) {
            if (ship.first->state == state)
                return i;
            frame(FRAME);
        }
        return -1;
    }
    // Writes the player's record of the given kind (0 and 1 both appear below) into a fresh packet
    // and copies out getLength bytes; a write error fails the test, but the bytes are still
    // returned.
    std::vector<uint8_t> save(int kind)
    {
        SavePacket packet(0, -1);
        player.first->serializeSavegame(kind, &packet);
        EXPECT_FALSE(packet.hasError());
        const uint8_t* bytes = packet.getData();
        return {bytes, bytes + packet.getLength()};
    }
    // Reads the player's record back from the bytes; the packet's error, or
    // an empty text.
    std::string load(std::vector<uint8_t> bytes, int kind = 1)
    {
        // The packet is sized to the bytes and filled, then rewound, so the same serializeSavegame
        // call that wrote the record now reads it.
        SavePacket packet(0, static_cast<int>(bytes.size()));
        packet.doBytes(bytes.data(), static_cast<int>(bytes.size()));
        packet.rewindToRead();
        player.first->serializeSavegame(kind, &packet);
        // A clean read has to use every byte; if bytes are left over, the record was read shorter
        // than it was written.
        if (!packet.hasError())
            EXPECT_EQ(packet.remaining(), 0);
        return packet.hasError() ? packet.getError() : "";
    }
};

}

TEST_F(ShipTest, EntersWithAShieldAndPlaysAfterTwoSeconds)
{
    EXPECT_EQ(ship.first->state, PlayerObject::STATE_RESET);
    EXPECT_EQ(ship.second->state, PlayerObject::STATE_RESET);
    for (PlayerObject* s : {ship.first, ship.second})
        EXPECT_FALSE(static_cast<CollisionVolume*>(s->collisionVolumes.firstChild)->bEnabled);
    // Each framesUntil call counts from where the last one stopped, so the ship enters after about
    // 64 frames and plays about 64 frames after that, roughly 128 in all.
    int entering = framesUntil(PlayerObject::STATE_ENTERING);
    EXPECT_NEAR(entering, 64, 1);
    EXPECT_TRUE(ship.first->isShielded());
    EXPECT_TRUE(static_cast<CollisionVolume*>(ship.first->collisionVolumes.firstChild)->bEnabled);
    EXPECT_LT(ship.first->recoilOffset.value, -50.0f) << "the fly-in starts beyond the visible edge";
    int playing = framesUntil(PlayerObject::STATE_PLAYING);
    EXPECT_NEAR(playing, 64, 1);
    EXPECT_EQ(ship.second->state, PlayerObject::STATE_PLAYING);
    EXPECT_NEAR(ship.first->recoilOffset.value, 0.0f, 1.0f) << "the fly-in has arrived";
    // Hits while the shield holds do nothing.
    EXPECT_EQ(ship.first->damage(nullptr, 1, 2, 0, 0, 0, nullptr), 0);
    EXPECT_TRUE(ship.first->isShielded());
    // Entering began near frame 64 and playing came 64 frames later. Another 130 frames makes 194
    // frames since entering, just past the 192 frames of 3 s.
    frames(2 * 64 + 2, FRAME);
    EXPECT_FALSE(ship.first->isShielded()) << "the shield lasts 3 s from the entry";
    EXPECT_FALSE(ship.second->isShielded());
}

// Power level 12 drops to 7 on death, which matches the {12, 7} row of levelAfterDeath's table in
// PowerLevelAfterDeath.
TEST_F(ShipTest, AnyHitDestroysAPlayingShipThatLosesALifeAndPowerThenRespawns)
{
    untilPlaying();
    ship.first->rpc_local_setWeapon(7, 12);
    frame(FRAME);
    int lives = player.first->lives.get();
    auto enemy = addEnemy(0.0f, 0.0f, 10.0f);
    use(*server);
    // Both execution flags are raised only for the direct hit and lowered straight after it, so
    // the frames that follow run as usual.
    server->bExecutesOnServer = server->bExecutesOnClient = true;
    auto* volume = static_cast<CollisionVolume*>(ship.first->collisionVolumes.firstChild);
    EXPECT_EQ(volume->damageOwner(enemy.first, 1, 0, 0, 0, 0), 1);
    server->bExecutesOnServer = server->bExecutesOnClient = false;
    EXPECT_EQ(ship.first->state, PlayerObject::STATE_DESTROYED);
    EXPECT_EQ(player.first->lives.get(), lives - 1);
    EXPECT_EQ(ship.first->weapon->powerLevel, 7);
    EXPECT_FALSE(volume->bEnabled);
    EXPECT_EQ(ship.first->damage(nullptr, 1, 0, 0, 0, 0, nullptr), 0) << "a destroyed ship takes nothing";
    // About 64 frames (one second) after it is destroyed, the ship is back in STATE_RESET.
    EXPECT_NEAR(framesUntil(PlayerObject::STATE_RESET), 64, 1);
}

// The explosion shows over everything else, not among the sparks.
TEST_F(ShipTest, TheExplosionDrawsOnTheEffectLayer)
{
    untilPlaying();
    size_t sparks = childrenOf(onClient.controller->playerEffectLayer).size();
    hitEverywhere(ship.first, nullptr, 1, 0, 0.0f, 0.0f);
    frame(FRAME);
    EXPECT_EQ(ship.second->state, PlayerObject::STATE_DESTROYED);
    EXPECT_FALSE(childrenOf(onClient.controller->frontEffectLayer).empty());
    EXPECT_EQ(childrenOf(onClient.controller->playerEffectLayer).size(), sparks);
}

TEST_F(ShipTest, PowerLevelAfterDeath)
{
    // Pairs of level before and level after death: level 0 stays 0 and 1 drops to 0, while from 9
    // upward each pair drops by 5 (25 becomes 20).
    const int table[][2] = {{0, 0}, {1, 0}, {3, 1}, {9, 4}, {10, 5}, {12, 7}, {20, 15}, {25, 20}};
    for (auto [before, after] : table)
        EXPECT_EQ(PlayerObject::levelAfterDeath(before), after) << before;
}

TEST_F(ShipTest, RecoilPushesBackAndAWeakerPushDuringItIsIgnored)
{
    untilPlaying();
    frames(10, FRAME);
    float base = ship.first->position.y;
    // A push of -16 takes effect on the offset at once; the position follows on the next frame.
    ship.first->rpc_local_recoil(-16.0f, 4.0f);
    EXPECT_FLOAT_EQ(ship.first->recoilOffset.value, -16.0f);
    frame(FRAME);
    EXPECT_LT(ship.first->position.y, base - 10.0f) << "pushed back along the heading";
    // -8 is weaker than the -16 still in force, so the offset stays below -8.
    ship.first->rpc_local_recoil(-8.0f, 4.0f);
    EXPECT_LT(ship.first->recoilOffset.value, -8.0f) << "the weaker push is ignored";
    frames(15, FRAME);
    // The push was 1 frame plus these 15 frames, so 16 frames or 0.25 s.
    EXPECT_FLOAT_EQ(ship.first->recoilOffset.value, 0.0f) << "back in 0.25 s";
    // The position is compared with base only one frame after the offset is back at 0.
    frame(FRAME);
    EXPECT_FLOAT_EQ(ship.first->position.y, base);
}

TEST_F(ShipTest, ACrashDamagesBothTheShipAndTheEnemy)
{
    untilPlaying();
    // The enemy is placed right on the ship, so the first frame brings a crash.
    auto enemy = addEnemy(ship.first->position.x, ship.first->position.y, 10.0f);
    frame(FRAME);
    ASSERT_EQ(enemy.first->hits.size(), 1u);
    EXPECT_EQ(enemy.first->hits[0].amount, PlayerObject::CRASH_DAMAGE);
    EXPECT_EQ(enemy.first->hits[0].kinds, PlayerObject::CRASH_KIND);
    EXPECT_EQ(enemy.second->hits.size(), 1u);
    EXPECT_EQ(ship.first->state, PlayerObject::STATE_DESTROYED);
    EXPECT_EQ(ship.second->state, PlayerObject::STATE_DESTROYED);
}

TEST_F(ShipTest, MovementStaysInsideTheShipArea)
{
    untilPlaying();
    const FloatRect& area = onServer.controller->shipArea;
    // A push of -5000 in x and +5000 in y clamps to the corner (x0, y0). So x0 is the low bound of
    // x, and y0 is the end that positive y reaches.
    player.first->inputMovement = {-5000.0f, 5000.0f, 0.0f};
    frame(FRAME);
    EXPECT_FLOAT_EQ(ship.first->basePosition.x, area.x0);
    EXPECT_FLOAT_EQ(ship.first->basePosition.y, area.y0);
    // From the corner, the input is added as a plain shift in that frame: x0 + 30 and y0 - 20. The
    // frame length does not scale it.
    player.first->inputMovement = {30.0f, -20.0f, 0.0f};
    frame(FRAME);
    EXPECT_FLOAT_EQ(ship.first->basePosition.x, area.x0 + 30.0f);
    EXPECT_FLOAT_EQ(ship.first->basePosition.y, area.y0 - 20.0f);
}

TEST_F(ShipTest, TheWeaponTravelsInTheSavedGameAndABadOneDiscardsIt)
{
    ship.first->rpc_local_setWeapon(3, 12);
    frame(FRAME);
    std::vector<uint8_t> bytes = save(1);
    // A different type and level are set before loading, so the load has to bring 3 and 12 back
    // for the checks to pass.
    ship.first->rpc_local_setWeapon(7, 0);
    frame(FRAME);
    {
        EXPECT_EQ(load(bytes), "");
        frame(FRAME);
        EXPECT_EQ(ship.first->weapon->weaponType, 3);
        EXPECT_EQ(ship.first->weapon->powerLevel, 12);
    }
    EXPECT_EQ(save(1), bytes) << "written again byte for byte";
    // The weapon type and level, one byte each here, come before the six
    // empty docks (an index and a null satellite each): a type of no gun (10
    // and 63) or a negative one (0x41 is -1), and a negative level, fail the
    // packet.
    struct Bad {
        int fromEnd;
        uint8_t value;
    };
    // The six docks take 12 bytes, so the type byte sits 14 bytes from the end and the level byte
    // 13.
    constexpr int DOCK_BYTES = 12;
    for (Bad b : {Bad{2, 0x0A}, Bad{2, 0x3F}, Bad{2, 0x41}, Bad{1, 0x41}}) {
        std::vector<uint8_t> bad = bytes;
        // These checks confirm the layout first, so a bad write cannot hit the wrong byte.
        ASSERT_EQ(bad[bad.size() - 2 - DOCK_BYTES], 3);
        ASSERT_EQ(bad[bad.size() - 1 - DOCK_BYTES], 12);
        // fromEnd 2 changes the type byte and fromEnd 1 the level byte; for example, size - (2 +
        // 12) is the type.
        bad[bad.size() - static_cast<size_t>(b.fromEnd + DOCK_BYTES)] = b.value;
        EXPECT_NE(load(bad), "") << int(b.value);
        frame(FRAME);
        // A load that fails leaves the ship's current weapon in place.
        EXPECT_EQ(ship.first->weapon->weaponType, 3) << "the ship keeps its weapon";
    }
}

// The profile keeps the last power level of the one-player game; a wave save
// gives back no more than that, a planet save its own level.
TEST_F(ShipTest, AWaveSaveReadsBackAtMostTheProfilesLastPowerLevel)
{
    // A reference into the current profile, so the test can read the noted level and reset it to
    // 0.
    uint32_t& last = profileLastPowerLevel(global->profileManager.current());
    use(*server);
    ship.first->rpc_local_setWeapon(3, 12);
    frame(FRAME);
    EXPECT_EQ(last, 12u) << "the server of a one-player game notes the level";
    std::vector<uint8_t> waveSave = save(0);
    std::vector<uint8_t> planetSave = save(1);
    ship.first->rpc_local_setWeapon(3, 5);
    frame(FRAME);
    EXPECT_EQ(last, 5u);
    ship.first->rpc_local_setWeapon(3, 0);
    frame(FRAME);
    EXPECT_EQ(last, 5u) << "level 0 is not noted";

    // The wave save holds level 12 but reads back as 5, the profile's last level. The client's
    // copy shows 5 as well.
    EXPECT_EQ(load(waveSave, 0), "");
    frame(FRAME);
    EXPECT_EQ(ship.first->weapon->powerLevel, 5) << "capped at the profile's last level";
    EXPECT_EQ(ship.second->weapon->powerLevel, 5);
    EXPECT_EQ(load(planetSave, 1), "");
    frame(FRAME);
    EXPECT_EQ(ship.first->weapon->powerLevel, 12) << "a planet save keeps its level";

    // With the noted level at 0, the same wave save gives its full 12.
    last = 0;
    EXPECT_EQ(load(waveSave, 0), "");
    frame(FRAME);
    EXPECT_EQ(ship.first->weapon->powerLevel, 12) << "a profile that never noted a level caps nothing";
}

TEST_F(ShipTest, TheControllersSpeechAndChatShowInTheShipsBubble)
{
    use(*server);
    // The speech goes to player 0 on the server; toClient then carries it over to the client's
    // ship.
    onServer.controller->showPlayerSpeech(0, "Incoming!", 1.5);
    toClient();
    ASSERT_NE(ship.second->speechBubble, nullptr);
    EXPECT_DOUBLE_EQ(ship.second->speechBubble->remaining, 1.5);
    EXPECT_TRUE(!ship.first->speechBubble || ship.first->speechBubble->remaining == 0.0) << "the server shows none";

    // Chat has no time of its own: a tenth of a second a letter, colour fields
    // not counted.
    use(*server);
    // The colour field is skipped, so 30 letters at a tenth of a second each give 3.0 s.
    player.first->local_sendChatMessage("\x1E{ff0000}" + std::string(30, 'a'));
    toClient();
    EXPECT_DOUBLE_EQ(ship.second->speechBubble->remaining, 3.0);

    // Only the single player of a local game hears the controller.
    use(*server);
    // Once the server plays a LAN game, the controller's speech does not reach the bubble, and the
    // 3.0 s chat bubble stays unchanged.
    server->gameType = NetRole::GAME_LAN;
    onServer.controller->showPlayerSpeech(0, "Nobody hears this", 9.0);
    toClient();
    EXPECT_DOUBLE_EQ(ship.second->speechBubble->remaining, 3.0);
}

TEST_F(ShipTest, HyperspaceLengthensTheFlame)
{
    use(*client);
    auto starfield = std::make_unique<ContextStarfield>();
    // The controller only holds a pointer to the starfield; the test owns it.
    onClient.controller->starfieldContext = starfield.get();
    for (float level : {0.0f, 0.5f, 1.0f}) {
        starfield->hyperspaceFade.value = level;
        frame(FRAME);
        // Strength is 1 + 7 × fade: 1, 4.5 and 8 for fades of 0, 0.5 and 1.
        EXPECT_FLOAT_EQ(ship.second->model->exhaust.strength, 1.0f + 7.0f * level) << level;
    }
    // The pointer is cleared before the unique_ptr frees the starfield, so the controller is not
    // left holding a freed object.
    onClient.controller->starfieldContext = nullptr;
}
