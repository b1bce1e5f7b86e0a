/*
 * Checks the feather waves, campaign waves 31 to 38, in belt and ambush variants. It covers
 * FeatherFormation's speed, size and coin rules, and the census each wave builds on both machines,
 * with each feather's velocity matching its client copy and the variant's drift. It also covers
 * the weapon gift dropped under the title, the release timing that holds the wave open, feathers
 * drifting off to end a belt, a removed feather refusing hits, and how long the ship's bubble
 * shows. Each loop over waves finishes the wave on the server and steps frames before starting the
 * next.
 */
#include "enemies/CollectibleGift.h"
#include "enemies/Feather.h"
#include "engine/NetRole.h"
#include "game/CollisionVolume.h"
#include "game/GameController.h"
#include "game/PlayerInfo.h"
#include "player/Bullet.h"
#include "player/PlayerObject.h"
#include "player/SpeechBubble.h"
#include "support/WaveCensus.h"
#include "support/WaveSessionFixture.h"
#include "text/TextIds.h"
#include "waves/FeatherFormation.h"
#include "waves/Wave.h"
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <set>
#include <vector>

namespace {

constexpr float PI = std::numbers::pi_v<float>;

class WaveFeatherTest : public WaveSessionFixture {
protected:
    // Unlike the droid test's version, this skips objects already flagged bRemoved.
    template <class T> static std::vector<T*> all(const NetRole& role)
    {
        std::vector<T*> found;
        for (const auto& [id, object] : role.objectMap)
            if (auto* t = dynamic_cast<T*>(object); t && !t->bRemoved)
                found.push_back(t);
        return found;
    }
    // The same object on the client, or null.
    template <class T> T* onClient(const T* made) const
    {
        // Looks up the client copy by the server object's UID. A UID held by an object of another
        // type also gives null.
        auto it = client->objectMap.find(made->objectUID);
        return it == client->objectMap.end() ? nullptr : dynamic_cast<T*>(it->second);
    }
    // The controller on that wave's title, before its enemies are built.
    void showTitleOf(int index)
    {
        // Only sets the wave and enters the title state; the wave's enemies are not built within
        // these four frames.
        onServer([&] {
            gc->rpc_local_setWave(index);
            gc->gotoState(GameController::STATE_WAVE_START, 0.0);
        });
        for (int i = 0; i < 4; ++i)
            frame();
        // A failing ASSERT here returns from this helper only, not from the test.
        ASSERT_EQ(seen->state, GameController::STATE_WAVE_START);
    }
};

struct Case {
    int wave;
    const char* className;
    int variant;
    int header;
    int title;
    int subtitle;
    // Drift speed of every feather: 150 plus 12.5 per variant, as in the table.
    float speed;
};

// Campaign waves 31 to 38 (indices one less): the title follows the place in
// the planet, the drift speed the variant.
const Case CASES[] = {
    {30, "WaveFeatherBelt", 0, textid::WAVEFEATHERBELT1, textid::WAVEFEATHERBELT2, textid::WAVEFEATHERBELT3, 150.0f},
    {31, "WaveFeatherBelt", 1, 0, textid::WAVEFEATHERBELT2, textid::WAVEFEATHERBELT3, 162.5f},
    {32, "WaveFeatherAmbush", 2, 0, textid::WAVEFEATHERAMBUSH2, textid::WAVEFEATHERAMBUSH3, 175.0f},
    {33, "WaveFeatherBelt", 3, 0, textid::WAVEFEATHERBELT2B, 0, 187.5f},
    {34, "WaveFeatherBelt", 4, 0, textid::WAVEFEATHERBELT2B, 0, 200.0f},
    {35, "WaveFeatherAmbush", 5, 0, textid::WAVEFEATHERAMBUSH2, textid::WAVEFEATHERAMBUSH3, 212.5f},
    {36, "WaveFeatherBelt", 6, 0, textid::WAVEFEATHERBELT2C, 0, 225.0f},
    {37, "WaveFeatherBelt", 7, 0, textid::WAVEFEATHERBELT2C, 0, 237.5f},
};

// Variants 2 and 5 are the WaveFeatherAmbush rows.
bool isAmbush(const Case& c) { return c.variant == 2 || c.variant == 5; }

// An ambush expects one outer timed group plus 26 inner ones and 14 feathers. Its Vorlen count is
// passed in, because the build draws it. A belt expects one timed group, 37 feathers and 3 bombs.
WaveCensus expectedCensus(const Case& c, int vorlens)
{
    WaveCensus census;
    if (isAmbush(c)) {
        census.vorlens = vorlens;
        census.timed = 1 + 26;
        census.feathers = 14;
    } else {
        census.timed = 1;
        census.feathers = 37;
        census.bombs = 3;
    }
    return census;
}

// std::remainder folds the difference into [−π, π]. For example, a = 3.1 and b = −3.1 give 6.2 −
// 2π ≈ −0.083, not 6.2.
float angleBetween(float a, float b) { return std::remainder(a - b, 2.0f * PI); }

}

TEST(FeatherFormation, SpeedSizeAndCoinFollowTheirRules)
{
    // Speeds rise 12.5 per variant and stay at 250 from variant 8 on; a negative variant gives
    // 150.
    const float speeds[] = {150.0f, 162.5f, 175.0f, 187.5f, 200.0f, 212.5f, 225.0f, 237.5f, 250.0f, 250.0f};
    for (int v = 0; v < 10; ++v)
        EXPECT_FLOAT_EQ(FeatherFormation::driftSpeed(v), speeds[v]) << v;
    EXPECT_FLOAT_EQ(FeatherFormation::driftSpeed(-3), 150.0f);
    // The three sizes fit 0.25 + 0.75 × (1 − (1 − x)²). For example, x = 0.5 gives 0.25 + 0.75 ×
    // 0.75 = 0.8125.
    EXPECT_FLOAT_EQ(FeatherFormation::featherSize(0.0f), 0.25f);
    EXPECT_FLOAT_EQ(FeatherFormation::featherSize(0.5f), 0.8125f);
    EXPECT_NEAR(FeatherFormation::featherSize(0.9999f), 1.0f, 1e-4f);
    const struct {
        float size;
        int draw;
        int coin;
    } coins[] = {{1.0f, 0, 3}, {0.75f, 0, 3}, {0.7f, 0, 2}, {0.5f, 0, 2}, {0.49f, 0, 1}, {0.25f, 0, 1},
                 {1.0f, 1, 0}, {0.3f, 2, 0}};
    for (const auto& c : coins)
        EXPECT_EQ(FeatherFormation::coinValue(c.size, c.draw), c.coin) << c.size << " " << c.draw;
}

TEST_F(WaveFeatherTest, EachWaveBuildsItsBeltAlikeOnServerAndClient)
{
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.className);
        ASSERT_STREQ(GameController::waveClassName(c.wave), c.className);
        ASSERT_EQ(GameController::waveVariant(c.wave), c.variant);
        startWave(c.wave);
        Wave* wave = seen->currentWave;
        ASSERT_NE(wave, nullptr);
        // Client and server must have built the same wave class.
        EXPECT_STREQ(wave->getClass()->name, gc->currentWave->getClass()->name);
        EXPECT_EQ(wave->variant, c.variant);
        EXPECT_EQ(wave->headerText, c.header);
        EXPECT_EQ(wave->titleText, c.title);
        EXPECT_EQ(wave->subtitleText, c.subtitle);
        EXPECT_TRUE(wave->bCleanSweep);
        EXPECT_EQ(wave->zoom, 2.0f);
        EXPECT_EQ(seen->zoom, 2.0f);
        EXPECT_EQ(wave->music, Wave::MUSIC_NONE) << "the planet's music plays on";

        WaveCensus made = censusAlikeOnBothMachines();
        if (isAmbush(c)) {
            // The bounds are 26 × 3 and 26 × 7, matching the 26 inner timed groups in
            // expectedCensus.
            EXPECT_GE(made.vorlens, 26 * 3);
            EXPECT_LE(made.vorlens, 26 * 7);
        }
        EXPECT_EQ(made, expectedCensus(c, made.vorlens)) << made.describe();

        // One random drift, shared by every machine, at the variant's speed.
        EXPECT_EQ(wave->scrollAngle, gc->currentWave->scrollAngle);
        EXPECT_NEAR(seen->scrollAngle.target, wave->scrollAngle, 1e-5);
        // Feathers move opposite the scroll angle, so the expected heading is the angle plus π.
        float drift = wave->scrollAngle + PI;
        std::vector<Feather*> feathers = all<Feather>(*server);
        ASSERT_FALSE(feathers.empty());
        int coins = 0;
        for (Feather* feather : feathers) {
            Feather* mirror = onClient(feather);
            ASSERT_NE(mirror, nullptr);
            EXPECT_EQ(mirror->velocity.x, feather->velocity.x);
            EXPECT_EQ(mirror->velocity.y, feather->velocity.y);
            // Positions may differ slightly between machines; velocities must match exactly.
            EXPECT_NEAR(mirror->position.x, feather->position.x, 1e-3f);
            EXPECT_NEAR(std::hypot(feather->velocity.x, feather->velocity.y), c.speed, 1e-2f);
            EXPECT_NEAR(angleBetween(std::atan2(feather->velocity.y, feather->velocity.x), drift), 0.0f, 1e-4f);
            // The size range 0.25 to 1, doubled for the wave's zoom of 2.
            EXPECT_GE(feather->scale.x, 2.0f * 0.25f);
            EXPECT_LE(feather->scale.x, 2.0f * 1.0f);
            coins += feather->floatingCoinValue != 0;
        }
        // At least one feather must carry no coin.
        EXPECT_LT(coins, static_cast<int>(feathers.size())) << "most feathers carry no coin";
        onServer([&] { gc->currentWave->rpc_local_finish(); });
        frame();
    }
}

TEST_F(WaveFeatherTest, EveryTitleDropsTheSameWeaponGiftFromTheTop)
{
    // Index 30 is a belt and 32 an ambush; both titles should drop a gift.
    for (int index : {30, 32}) {
        SCOPED_TRACE(index);
        FloatRect field = gc->getPlayfieldRect();
        std::vector<CollectibleGift*> before = all<CollectibleGift>(*server);
        showTitleOf(index);
        std::vector<CollectibleGift*> gifts = all<CollectibleGift>(*server);
        ASSERT_EQ(gifts.size(), before.size() + 1);
        CollectibleGift* gift = gifts.back();
        // Picks the gift with the largest UID, in case earlier gifts remain in the map.
        for (CollectibleGift* g : gifts)
            if (g->objectUID > gift->objectUID)
                gift = g;
        CollectibleGift* mirror = onClient(gift);
        ASSERT_NE(mirror, nullptr);
        EXPECT_EQ(mirror->weaponType, gift->weaponType);
        EXPECT_TRUE(CollectibleGift::isKnownType(gift->weaponType));
        EXPECT_EQ(mirror->position.x, gift->position.x);
        // The gift's x stays within 90% of the field's half width.
        EXPECT_LE(std::fabs(gift->position.x), 0.9f * field.x1);
        EXPECT_GT(gift->position.y, field.y0) << "still above the old field's top after four frames";
        EXPECT_LE(gift->position.y, field.y0 + 50.0f);
        // The gift falls at more than 49 units per second.
        EXPECT_LT(gift->velocity.y, -49.0f);
        EXPECT_EQ(gift->velocity.x, 0.0f);
        EXPECT_EQ(seen->currentWave->scrollAngle, gc->currentWave->scrollAngle);
        // 256 frames let the title run out before the next index.
        for (int i = 0; i < 64 * 4; ++i)
            frame();
    }
}

TEST_F(WaveFeatherTest, HittingEveryEnemyInPlayEndsEachWave)
{
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.className);
        startWave(c.wave);
        int frames = soakUntilTheWaveEnds(c.wave);
        // The outer group releases its last item 39 intervals after the build.
        double lastRelease = 39 * (isAmbush(c) ? 0.375 : 0.2);
        // Adds a quarter second of slack to the measured time.
        EXPECT_GE(frames * FRAME + 0.25, lastRelease);
    }
}

TEST_F(WaveFeatherTest, UntouchedFeathersDriftOffAndTheBeltEnds)
{
    startWave(37);
    std::set<int> crossed;
    bool bEnded = runUntil(
        [&] {
            // The field is read afresh each frame. Inside means between x0 and x1, below y0 and
            // above y1.
            FloatRect field = gc->getPlayfieldRect();
            for (Feather* feather : all<Feather>(*server))
                if (feather->position.x > field.x0 && feather->position.x < field.x1 && feather->position.y < field.y0 &&
                    feather->position.y > field.y1)
                    crossed.insert(feather->objectUID);
            // Stops when the wave index moves on or the game ends.
            return gc->wave != 37 || gc->state == GameController::STATE_GAME_OVER;
        },
        MAX_FRAMES);
    EXPECT_TRUE(bEnded);
    // The spread across the drift can reach past the field's sides, so a
    // few feathers may pass it by; most drift through it.
    EXPECT_GE(crossed.size(), 37u / 2);
    // Requires the next wave, 38, on the client; a game over would fail here.
    EXPECT_EQ(seen->wave, 38) << "the feathers and bombs left the field downstream";
}

TEST_F(WaveFeatherTest, AFeatherThatHasLeftPlayTakesNoMoreHits)
{
    startWave(30);
    // Returns the first feather whose first collision volume is hittable, or null.
    auto inPlay = [&]() -> Feather* {
        for (Feather* feather : all<Feather>(*server)) {
            auto* volume = static_cast<CollisionVolume*>(feather->collisionVolumes.firstChild);
            if (volume && Bullet::isHittable(volume))
                return feather;
        }
        return nullptr;
    };
    ASSERT_TRUE(runUntil([&] { return inPlay() != nullptr; }, 64 * 10));
    Feather* feather = inPlay();
    auto* volume = static_cast<CollisionVolume*>(feather->collisionVolumes.firstChild);
    // Removed on the server, its volumes stay listed until it is deleted; a
    // shot then must not push it and call it on a client that no longer has it.
    feather->remove();
    // The volume must stop counting as hittable as soon as remove() runs, before any frame.
    EXPECT_FALSE(Bullet::isHittable(volume));
    frame();
    // The client must still be connected after the frame that deletes the feather.
    EXPECT_EQ(client->quitReason, NetRole::QUIT_NONE);
}

TEST_F(WaveFeatherTest, TheShipSpeaksAtTheFourthAndSeventhWaveOfThePlanet)
{
    // The bubble's default time: a tenth of a second a character, at least 2.5 s.
    const struct {
        int wave;
        double seconds;
    } cases[] = {{31, 0.0}, {33, 4.0}, {36, 2.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wave);
        startWave(c.wave);
        auto* shown = onClient(player);
        ASSERT_NE(shown, nullptr);
        auto* ship = static_cast<PlayerObject*>(shown->ship.get());
        ASSERT_NE(ship, nullptr);
        // A missing or expired bubble reads as 0 s.
        double remaining = ship->speechBubble ? std::max(ship->speechBubble->remaining, 0.0) : 0.0;
        EXPECT_NEAR(remaining, c.seconds, 0.25) << "shown as the wave is built";
        onServer([&] { gc->currentWave->rpc_local_finish(); });
        // 320 frames pass before the next wave starts.
        for (int i = 0; i < 64 * 5; ++i)
            frame();
    }
}
