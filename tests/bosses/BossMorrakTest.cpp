/*
 * Checks the Morrak mothership wave, index 69, on a server and a client run side by side by
 * WaveSessionFixture. The first test checks the grid layout on its own. The rest start the wave
 * and compare the two machines. They check how the cells are built and linked, that a cell stays
 * shielded while a cell below it lives, that a bad variant is refused when a packet is read, and a
 * full fight that ends the wave. Cells are found by grid place through gridOf, which only lines up
 * while every cell is still alive.
 */
#include "bosses/BossMorrak.h"
#include "enemies/groups/EnemyGroup.h"
#include "enemies/SafeBox.h"
#include "engine/NetRole.h"
#include "engine/Packet.h"
#include "game/CollisionVolume.h"
#include "game/GameController.h"
#include "game/PlayerInfo.h"
#include "player/BulletBossMorrakChunk.h"
#include "player/BulletMorrak.h"
#include "support/ScriptedPilot.h"
#include "support/WaveObjects.h"
#include "support/WaveSessionFixture.h"
#include "text/TextIds.h"
#include "waves/WaveBossMorrak.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <numbers>
#include <set>
#include <utility>
#include <vector>

namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr int MOTHERSHIP = 69;
// 64 frames make one second, as the failure message below shows, so this caps the scripted fight
// at 120 seconds.
constexpr int MAX_FRAMES = 64 * 120;
// The scripted fight deals its heavy hits on every eighth frame.
constexpr int HIT_EVERY = 8;
// The same amount shows that a shielded cell loses nothing and is used to break exposed cells.
constexpr int HEAVY_HIT = 100000;

class BossMorrakTest : public WaveSessionFixture {
protected:
    // The counting satellite hook captures a test-local counter by reference, so the default
    // factory must be put back before the session shuts down.
    void TearDown() override
    {
        SafeBox::makeSatellite = defaultSatellites;
        WaveSessionFixture::TearDown();
    }
    // The cells of a machine by grid place: they are made column by column.
    static std::map<std::pair<int, int>, BossMorrak*> gridOf(const NetRole& role)
    {
        // livingObjectsOf is taken to list the cells in the order they were made. Walking x
        // outside and y inside over the places where pieceAt is non-zero pairs each cell with its
        // place. The next < size guard stops early if fewer cells are alive, but then the pairs no
        // longer match the cells.
        std::vector<BossMorrak*> cells = livingObjectsOf<BossMorrak>(role);
        std::map<std::pair<int, int>, BossMorrak*> grid;
        size_t next = 0;
        for (int x = 0; x < WaveBossMorrak::COLUMNS; ++x)
            for (int y = 0; y < WaveBossMorrak::ROWS; ++y)
                if (WaveBossMorrak::pieceAt(x, y) && next < cells.size())
                    grid[{x, y}] = cells[next++];
        return grid;
    }
    template <class T> int countOf(const NetRole& role) { return static_cast<int>(livingObjectsOf<T>(role).size()); }
    static float damageFactorOf(const BossMorrak* cell)
    {
        // Only the first collision volume is read. -1 marks a cell with no volume, so it can never
        // pass for 0 or 1.
        auto* volume = static_cast<CollisionVolume*>(cell->collisionVolumes.firstChild);
        return volume ? volume->damageFactor : -1.0f;
    }
    void frames(int count)
    {
        for (int i = 0; i < count; ++i)
            frame();
    }

    // Captured when the fixture is built, before any test replaces it.
    std::function<GameObject*(int, Vector3)> defaultSatellites = SafeBox::makeSatellite;
};

}

// The slots step 36 units per grid place, with x growing to the right and y falling downward. The
// grid is centred on the origin: column 14 gives -252 + 14 * 36 = 252. pieceAt gives 0 off the
// grid, and variants 0 to 6 are the known ones.
TEST(BossMorrakGrid, EightyFivePiecesOnAThirtySixUnitGrid)
{
    EXPECT_EQ(WaveBossMorrak::pieceCount(), 85);
    EXPECT_EQ(WaveBossMorrak::slotOf(0, 0), (Vector3{-252.0f, 126.0f, 0.0f}));
    EXPECT_EQ(WaveBossMorrak::slotOf(14, 7), (Vector3{252.0f, -126.0f, 0.0f}));
    EXPECT_EQ(WaveBossMorrak::slotOf(1, 1), (Vector3{-216.0f, 90.0f, 0.0f}));
    EXPECT_EQ(WaveBossMorrak::pieceAt(5, 2), 7);
    EXPECT_EQ(WaveBossMorrak::pieceAt(-1, 0), 0);
    EXPECT_EQ(WaveBossMorrak::pieceAt(0, 8), 0);
    EXPECT_TRUE(BossMorrak::isKnownVariant(6));
    EXPECT_FALSE(BossMorrak::isKnownVariant(7));
    EXPECT_FALSE(BossMorrak::isKnownVariant(-1));
}

TEST_F(BossMorrakTest, TheMothershipIsBuiltOfItsCellsAlikeOnBothMachines)
{
    ASSERT_STREQ(GameController::waveClassName(MOTHERSHIP), "WaveBossMorrak");
    startWave(MOTHERSHIP);
    for (GameController* controller : {gc, seen}) {
        ASSERT_NE(controller->currentWave, nullptr);
        EXPECT_EQ(controller->currentWave->titleText, textid::WAVEBOSSMORRAK);
        EXPECT_TRUE(controller->currentWave->bBoss);
    }
    auto cells = gridOf(*server);
    auto copies = gridOf(*client);
    ASSERT_EQ(cells.size(), 85u);
    ASSERT_EQ(copies.size(), 85u);
    // Client links point at the client's own objects, so links are compared by objectUID. An empty
    // link counts as 0.
    auto uidOf = [](const ObjectPointer& link) {
        auto* object = static_cast<QelBase*>(link.get());
        return object ? object->objectUID : 0;
    };
    for (const auto& [place, cell] : cells) {
        auto [x, y] = place;
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        BossMorrak* copy = copies[place];
        EXPECT_EQ(copy->objectUID, cell->objectUID);
        // A cell's variant is its piece code minus one. For example, the piece 7 at (5, 2) gives
        // variant 6.
        EXPECT_EQ(cell->variant, WaveBossMorrak::pieceAt(x, y) - 1);
        EXPECT_EQ(copy->variant, cell->variant);
        EXPECT_EQ(cell->hitPoints, BossMorrak::HIT_POINTS);
        // The order of the links matters: part 0 is the cell straight below, part 1 is below-left,
        // and part 2 is below-right. Where no cell lies, the link must be empty on both machines.
        const std::pair<int, int> below[3] = {{x, y + 1}, {x - 1, y + 1}, {x + 1, y + 1}};
        for (int i = 0; i < BossMorrak::PARTS; ++i) {
            BossMorrak* expected = cells.count(below[i]) ? cells[below[i]] : nullptr;
            EXPECT_EQ(cell->parts[i].get(), expected) << "part " << i;
            EXPECT_EQ(uidOf(copy->parts[i]), expected ? expected->objectUID : 0) << "part " << i;
        }
        auto* ship = static_cast<EnemyGroup*>(cell->group.get());
        ASSERT_NE(ship, nullptr);
        Vector3 slot = WaveBossMorrak::slotOf(x, y);
        // The tolerance of one GRID allows for the cell having moved off its exact slot relative
        // to the group.
        EXPECT_NEAR(cell->position.x - ship->position.x, slot.x, BossMorrak::GRID);
        EXPECT_NEAR(cell->position.y - ship->position.y, slot.y, BossMorrak::GRID);
    }
}

// The cell at (1, 6) has only (1, 7) below it: it is shielded, hard and
// silent until (1, 7) is gone, then tinted, vulnerable and firing.
TEST_F(BossMorrakTest, ACellTakesHitsAndFiresOnlyOnceTheCellsBelowAreGone)
{
    startWave(MOTHERSHIP);
    // Shots and chunks fired above the field leave at once: the ship comes down first.
    frames(64 * 2);
    auto cells = gridOf(*server);
    auto copies = gridOf(*client);
    BossMorrak* upper = cells[{1, 6}];
    BossMorrak* lower = cells[{1, 7}];
    BossMorrak* upperCopy = copies[{1, 6}];
    BossMorrak* lowerCopy = copies[{1, 7}];
    BossMorrak* besideLeft = cells[{0, 6}];
    BossMorrak* besideRight = cells[{2, 6}];
    ASSERT_NE(upper, nullptr);
    ASSERT_NE(lower, nullptr);
    EXPECT_EQ(damageFactorOf(lower), 1.0f) << "a bottom cell is exposed from the start";
    EXPECT_EQ(damageFactorOf(upper), 0.0f);
    EXPECT_EQ(damageFactorOf(upperCopy), 0.0f);
    EXPECT_EQ(lowerCopy->color, BossMorrak::EXPOSED_TINT);
    EXPECT_EQ(upperCopy->color, 0xFFFFFFFFu);

    // The hit goes through the cell's own volume, whose damage factor is 0, so hit points stay
    // full.
    onServer([&] { upper->damage(nullptr, HEAVY_HIT, 0, upper->position.x, upper->position.y, 0.0f,
                                 static_cast<CollisionVolume*>(upper->collisionVolumes.firstChild)); });
    EXPECT_EQ(upper->hitPoints, BossMorrak::HIT_POINTS);
    int shotsBefore = countOf<BulletMorrak>(*server);
    onServer([&] { upper->rpc_local_fire(upper->position, 0); });
    frame();
    EXPECT_EQ(countOf<BulletMorrak>(*server), shotsBefore) << "a shielded cell's shot is dropped";
    EXPECT_EQ(countOf<BulletMorrak>(*client), countOf<BulletMorrak>(*server));

    int chunksBefore = countOf<BulletBossMorrakChunk>(*server);
    // A null volume sends the hit straight to the cell. Three frames give its death, its chunk and
    // the relinking time to reach the client.
    onServer([&] { lower->damage(nullptr, HEAVY_HIT, 0, lower->position.x, lower->position.y, 0.0f, nullptr); });
    frames(3);
    EXPECT_EQ(countOf<BulletBossMorrakChunk>(*server), chunksBefore + 1) << "the cell throws down a chunk";
    EXPECT_EQ(countOf<BulletBossMorrakChunk>(*client), chunksBefore + 1);
    EXPECT_EQ(upper->parts[0].get(), nullptr);
    EXPECT_EQ(damageFactorOf(upper), 1.0f);
    EXPECT_EQ(damageFactorOf(upperCopy), 1.0f);
    EXPECT_EQ(upperCopy->color, BossMorrak::EXPOSED_TINT);
    // (0, 6) had only (1, 7) below it too; (2, 6) keeps (3, 7).
    EXPECT_EQ(damageFactorOf(besideLeft), 1.0f);
    EXPECT_EQ(damageFactorOf(besideRight), 0.0f);

    shotsBefore = countOf<BulletMorrak>(*server);
    onServer([&] { upper->rpc_local_fire(upper->position, 0); });
    frame();
    std::vector<BulletMorrak*> shots = livingObjectsOf<BulletMorrak>(*server);
    ASSERT_EQ(static_cast<int>(shots.size()), shotsBefore + 1);
    EXPECT_EQ(countOf<BulletMorrak>(*client), shotsBefore + 1);
    BulletMorrak* shot = shots.back();
    // 1.5π points straight down. This matches the shot starting below the cell and within about a
    // grid step of its x.
    EXPECT_NEAR(shot->heading, 1.5f * PI, 1e-4f);
    EXPECT_NEAR(shot->truePosition.x, upper->position.x, BossMorrak::GRID + 1.0f);
    EXPECT_LT(shot->truePosition.y, upper->position.y);
}

// A damaged packet cannot give a cell a look that the picture lacks.
TEST_F(BossMorrakTest, AnUnknownCellVariantFromOutsideIsRefused)
{
    startWave(MOTHERSHIP);
    BossMorrak* cell = livingObjectsOf<BossMorrak>(*server).front();
    // -1, one past the last variant, and a far value cover both ends of the range.
    for (int variant : {-1, BossMorrak::VARIANTS, 1000}) {
        SCOPED_TRACE(variant);
        onServer([&] {
            // The cell's real variant is put back at once, so only the packet carries the bad
            // value and the live server cell is unchanged.
            int saved = cell->variant;
            cell->variant = variant;
            Packet packet(Packet::PACKET_NETWORK, -1);
            cell->netCopy(&packet);
            cell->variant = saved;
            packet.rewindToRead();
            // A bare, unregistered cell reads the packet. It must flag the error and leave its
            // links empty.
            BossMorrak copy;
            copy.netCopy(&packet);
            EXPECT_TRUE(packet.hasError());
            EXPECT_EQ(copy.parts[0].get(), nullptr) << "a refused copy takes no links";
        });
    }
}

// The pilot lines up under the lowest exposed cell and fires; the server
// adds heavy hits in its name. Every cell throws down a chunk, only the last
// leaves a satellite, and the planet's last wave ends.
TEST_F(BossMorrakTest, AScriptedPlayerEatsTheMothershipAwayFromBelow)
{
    int satellites = 0;
    // Counts every satellite made while still building the real one.
    SafeBox::makeSatellite = [&](int type, Vector3 at) {
        ++satellites;
        return defaultSatellites(type, at);
    };
    startWave(MOTHERSHIP);
    ScriptedPilot pilot;
    std::set<int> chunks;
    int scoreBefore = player->score.get();
    int f = 0;
    // The loop stops once the controller moves past the mothership wave or the frame cap is
    // reached.
    for (; f < MAX_FRAMES && gc->wave == MOTHERSHIP; ++f) {
        auto* ship = static_cast<GameObject*>(player->ship.get());
        // The pilot aims at the vulnerable cell with the smallest y, which is the lowest one on
        // screen.
        BossMorrak* lowest = nullptr;
        for (BossMorrak* cell : livingObjectsOf<BossMorrak>(*server))
            if (cell->isVulnerable() && (!lowest || cell->position.y < lowest->position.y))
                lowest = cell;
        if (ship && lowest)
            pilot.fly(ship->position, lowest->position);
        // Hits start after 64 * 2 frames, once the ship has come down. They are dealt in the
        // ship's name so the player is credited with the points.
        if (f % HIT_EVERY == 0 && ship && f > 64 * 2)
            onServer([&] {
                for (BossMorrak* cell : livingObjectsOf<BossMorrak>(*server))
                    if (cell->isVulnerable())
                        cell->damage(ship, HEAVY_HIT, 0, cell->position.x, cell->position.y, 0.0f, nullptr);
            });
        frame();
        // Chunks live for several frames, so a set of UIDs counts each one once.
        for (BulletBossMorrakChunk* chunk : livingObjectsOf<BulletBossMorrakChunk>(*server))
            chunks.insert(chunk->objectUID);
    }
    pilot.land();
    EXPECT_EQ(gc->wave, MOTHERSHIP + 1) << "the mothership fell within " << MAX_FRAMES / 64 << " s";
    EXPECT_EQ(satellites, 1);
    EXPECT_EQ(chunks.size(), 85u);
    // "Greater than before + 85 * POINTS - 1" means at least the points of all 85 cells were
    // gained.
    EXPECT_GT(player->score.get(), scoreBefore + 85 * BossMorrak::POINTS - 1);
}
