/*
 * Tests the two obscured integer holders, the merging of Statistics, and ProfileManager's fixed
 * array of slots. A ProfileManager writes its profiles to the user folder's KRT.pro when it is
 * destroyed and reads them back when it is built. The tests therefore make changes inside an inner
 * scope and check them through a second manager. Deleting a slot moves the later profiles down one
 * slot, and creating a profile when no slot is free does nothing.
 */
#include "app/MaskedInt.h"
#include "app/ProfileManager.h"
#include "app/ProtectedInt.h"
#include "support/EngineFixture.h"
#include <cstring>
#include <gtest/gtest.h>

namespace {
// Lists the name of every slot in order; free slots show as empty names.
std::vector<std::string> names(ProfileManager& pm)
{
    std::vector<std::string> out;
    for (int i = 0; i < ProfileManager::SLOTS; ++i)
        out.push_back(pm.profiles[i].profileName);
    return out;
}
}

TEST(ProfileCounters, HoldValuesWithoutShowingThem)
{
    // INT32_MIN is included as the extreme a sign trick could lose.
    for (int32_t v : {0, 1, -5, 123456789, INT32_MIN}) {
        MaskedInt m;
        m.set(v);
        EXPECT_EQ(m.get(), v);
        ProtectedInt p;
        p.set(v);
        EXPECT_EQ(p.get(), v);
        ProtectedInt copy;
        // The byte copy checks that the stored value does not depend on the object's address,
        // since profiles are written and read as raw bytes.
        std::memcpy(static_cast<void*>(&copy), &p, sizeof p);
        EXPECT_EQ(copy.get(), v) << "survives a byte copy, as in the file";
    }
    ProtectedInt fresh;
    // An object whose bytes are all zero must read as 0, which is how an unused slot in the file
    // is seen.
    std::memset(static_cast<void*>(&fresh), 0, sizeof fresh);
    EXPECT_EQ(fresh.get(), 0);
    ProtectedInt p;
    p.set(1000);
    p.add(-1);
    EXPECT_EQ(p.get(), 999);
}

// Scores 500,000,000 and 600,000,000 add up to 1,100,000,000, which is kept as 100,000,000 plus 1
// billion. largestMultikill keeps the maximum, 7. hitPointsSpawned and damageDealt are averaged
// and rounded down: (900,000,000 + 200,000,001) / 2 gives 550,000,000, and (11 + 0) / 2 gives 5.
// Counters and flight time are summed onto zero.
TEST(Statistics, MergeCarriesTheScoreIntoBillionsAndHalvesTheRatio)
{
    Statistics a, b;
    a.score.set(500000000);
    b.score.set(600000000);
    b.shotsFired.set(10);
    b.enemiesKilled.set(3);
    a.largestMultikill.set(7);
    b.largestMultikill.set(4);
    a.hitPointsSpawned.set(900000000);
    a.damageDealt.set(11);
    b.hitPointsSpawned.set(200000001);
    b.damageDealt.set(0);
    b.counters[10] = 5;
    b.flightTime = 2.5;
    a.merge(b);
    EXPECT_EQ(a.score.get(), 100000000);
    EXPECT_EQ(a.scoreBillions.get(), 1);
    EXPECT_EQ(a.getScore(), 1100000000LL);
    EXPECT_EQ(a.shotsFired.get(), 10);
    EXPECT_EQ(a.enemiesKilled.get(), 3);
    EXPECT_EQ(a.largestMultikill.get(), 7);
    EXPECT_EQ(a.hitPointsSpawned.get(), 550000000);
    EXPECT_EQ(a.damageDealt.get(), 5);
    EXPECT_EQ(a.counters[10], 5);
    EXPECT_DOUBLE_EQ(a.flightTime, 2.5);
}

class ProfileManagerTest : public EngineFixture {};

TEST_F(ProfileManagerTest, SlotsCreateDeleteAndPersist)
{
    startEngine();
    {
        ProfileManager pm;
        EXPECT_EQ(pm.countProfiles(), 0);
        EXPECT_EQ(pm.currentProfile, 0);
        for (const char* n : {"a", "b", "c", "d", "e"})
            pm.createProfile(n);
        // The newest profile becomes current: e in slot 4.
        EXPECT_EQ(pm.currentProfile, 4);
        pm.currentProfile = 3;
        uint32_t idOfE = pm.profiles[4].profileId;
        // Deleting slot 3 moves e down into it with its id, so current 3 now names e.
        pm.deleteProfile(3);
        EXPECT_EQ(names(pm), (std::vector<std::string>{"a", "b", "c", "e", "", "", "", "", "", ""}));
        EXPECT_EQ(pm.currentProfile, 3);
        EXPECT_EQ(pm.profiles[3].profileId, idOfE);
        EXPECT_EQ(pm.countProfiles(), 4);
        pm.deleteProfile(1);
        // After deleting b, the next free slot is 3. The name is cut to 15 characters, leaving
        // room for the terminator in its 16-byte field.
        pm.createProfile("A name longer than fifteen");
        EXPECT_STREQ(pm.profiles[3].profileName, "A name longer t");
        pm.current().keysHeld.set(42);
        pm.current().careerStats.missilesUsed.set(9);
    }
    EXPECT_NE(logText().find("ProfileManager::onCurrentProfileChanged(): Changing profile to ''..."), std::string::npos);
    std::string path = temp.userDataFolder() + "KRT.pro";
    std::string bytes = temp.read(path);
    // The check below reads bytes 64 to 67 as a little-endian length, so the file must reach at
    // least that far.
    ASSERT_GT(bytes.size(), 68u);
    EXPECT_EQ(bytes.substr(64, 4), std::string("\x68\x54\x0F\x00", 4)) << "1,004,648 bytes";
    {
        ProfileManager pm;
        EXPECT_EQ(pm.currentProfile, 3);
        EXPECT_EQ(pm.current().keysHeld.get(), 42);
        EXPECT_EQ(pm.current().careerStats.missilesUsed.get(), 9);
        EXPECT_EQ(pm.countProfiles(), 4);
    }
}

TEST_F(ProfileManagerTest, DeletingTheOnlyOrTheLastProfile)
{
    startEngine();
    ProfileManager pm;
    pm.createProfile("solo");
    pm.deleteProfile(0);
    EXPECT_EQ(pm.countProfiles(), 0);
    EXPECT_EQ(pm.currentProfile, 0);
    // Eleven creations into ten slots: the eleventh finds no free slot.
    for (int i = 0; i < 11; ++i)
        pm.createProfile(std::string("p") + char('a' + i));
    EXPECT_EQ(pm.countProfiles(), 10) << "no free slot: nothing happens";
    pm.currentProfile = 9;
    // Deleting the last slot while it is current moves current back to 0, as no later profile can
    // slide into its place.
    pm.deleteProfile(9);
    EXPECT_EQ(pm.countProfiles(), 9);
    EXPECT_TRUE(pm.profiles[9].isFree());
    EXPECT_EQ(pm.currentProfile, 0);
}

// Values no valid profile has are written out, then the reload must reset them: current 55 becomes
// 0, difficulty 7 becomes 0, a saved-game flag of 9 becomes 0, and an unterminated 16-byte name is
// cut to 15 characters.
TEST_F(ProfileManagerTest, OutOfRangeValuesFromTheFileAreReset)
{
    startEngine();
    {
        ProfileManager pm;
        pm.createProfile("x");
        pm.current().difficulty = 7;
        pm.current().bSavedGame[1] = 9;
        std::memset(pm.profiles[1].profileName, 'z', 16);
        pm.currentProfile = 55;
    }
    ProfileManager pm;
    EXPECT_EQ(pm.currentProfile, 0);
    EXPECT_EQ(pm.current().difficulty, 0);
    EXPECT_EQ(pm.current().bSavedGame[1], 0);
    EXPECT_STREQ(pm.current().profileName, "x");
    EXPECT_EQ(std::strlen(pm.profiles[1].profileName), 15u);
}
