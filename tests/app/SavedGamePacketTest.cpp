/*
 * Tests saved games held as SavePacket objects, with Probe objects registered on the fixture's
 * server. saveGame writes a Probe with one child, followed by a wave number, into a writing packet
 * and stores it through the profile under the wave kind. loadSavegamePacket returns a reading
 * packet that the caller owns, or null when none is stored. readSavegame hands a packet to a
 * reader callback and reports success only when the whole read went right; otherwise nothing the
 * packet built stays registered.
 */
#include "app/ProfileData.h"
#include "engine/SavePacket.h"
#include "support/ProbeObjects.h"
#include "support/RoleFixture.h"
#include <gtest/gtest.h>

// A saved game as the game writes and reads it: a packet of objects.
class SavedGamePacketTest : public RoleFixture {
protected:
    void SetUp() override
    {
        RoleFixture::SetUp();
        use(*server);
        // A fixed id, so that every test reads and writes the same saved-game file name.
        profile.profileId = 0x12345678;
    }
    // A probe with a child and a wave number after it.
    void saveGame(int wave)
    {
        Probe* root = make<Probe>(server.get());
        Probe* child = make<Probe>(server.get());
        root->addChild(child);
        root->value = 7;
        child->value = 8;
        SavePacket save(0, -1);
        QelBase* top = root;
        // The root is written through a pointer, so its child goes with it; the rebuild test sees
        // both come back.
        save.doPointer2(top);
        save.doInt(wave);
        ASSERT_FALSE(save.hasError());
        ASSERT_TRUE(profile.saveSavegamePacket(ProfileData::SAVEGAME_WAVE, &save));
        // The written bytes are kept to compare with what loading returns.
        savedBytes.assign(save.getData(), save.getData() + save.getLength());
    }
    bool logHas(const char* line) { return logText().find(line) != std::string::npos; }

    ProfileData profile;
    std::vector<uint8_t> savedBytes;
};

TEST_F(SavedGamePacketTest, ReadBackAtTheStartWithTheSameBytes)
{
    saveGame(42);
    std::unique_ptr<SavePacket> packet(profile.loadSavegamePacket(ProfileData::SAVEGAME_WAVE));
    ASSERT_NE(packet, nullptr);
    EXPECT_FALSE(packet->bWriting);
    EXPECT_EQ(packet->getLength(), static_cast<int>(savedBytes.size()));
    // remaining() equals the full length, so the reader starts at the first byte.
    EXPECT_EQ(packet->remaining(), packet->getLength()) << "positioned at the start";
    EXPECT_EQ(std::vector<uint8_t>(packet->getData(), packet->getData() + packet->getLength()), savedBytes);
    EXPECT_TRUE(logHas("ProfileData::loadSavegamePacket(): Done."));
    EXPECT_EQ(profile.loadSavegamePacket(ProfileData::SAVEGAME_PLANET), nullptr) << "no planet save";
}

TEST_F(SavedGamePacketTest, AGoodGameIsRebuilt)
{
    saveGame(42);
    size_t objectsBefore = server->objectMap.size();
    Probe* rebuilt = nullptr;
    int wave = 0;
    bool ok = profile.readSavegame(ProfileData::SAVEGAME_WAVE, [&](SavePacket& p) {
        p.doPointer2(rebuilt);
        p.doInt(wave);
        return true;
    });
    ASSERT_TRUE(ok);
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_EQ(rebuilt->value, 7);
    EXPECT_EQ(wave, 42);
    // Both the root and its child are registered again on the server; the test unregisters and
    // deletes them so the server ends as it began.
    EXPECT_EQ(server->objectMap.size(), objectsBefore + 2);
    server->unregisterObject(static_cast<QelBase*>(rebuilt->firstChild));
    server->unregisterObject(rebuilt);
    delete rebuilt;
}

// Whatever goes wrong in the reading, the game starts fresh: nothing the packet
// made stays, and the program goes on.
TEST_F(SavedGamePacketTest, AGameThatDoesNotReadIsDiscarded)
{
    saveGame(42);
    size_t objectsBefore = server->objectMap.size();
    struct Case {
        const char* what;
        std::function<bool(SavePacket&)> reader;
    };
    const Case cases[] = {
        {"leftover bytes", [](SavePacket& p) {
             Probe* game = nullptr;
             p.doPointer2(game);
             return true;
         }},
        {"out-of-range value", [](SavePacket& p) {
             Probe* game = nullptr;
             int wave = 0;
             p.doPointer2(game);
             p.doInt(wave);
             // The stored wave of 42 fails the reader's own range check of 0 to 39.
             return wave >= 0 && wave < 40;
         }},
        {"unexpected class", [](SavePacket& p) {
             // Asks for a ProbeChild where a Probe was saved.
             ProbeChild* game = nullptr;
             p.doPointer2(game);
             int wave = 0;
             p.doInt(wave);
             return game != nullptr;
         }},
        {"read past the end", [](SavePacket& p) {
             Probe* game = nullptr;
             int wave = 0;
             p.doPointer2(game);
             // Three ints where only one was written, so the read runs past the end.
             for (int i = 0; i < 3; ++i)
                 p.doInt(wave);
             return true;
         }},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(profile.readSavegame(ProfileData::SAVEGAME_WAVE, c.reader)) << c.what;
        EXPECT_EQ(server->objectMap.size(), objectsBefore) << c.what << ": nothing of it stays registered";
    }
    EXPECT_TRUE(logHas("ProfileData::loadSavegamePacket(): Corrupted saved game. Discarding."));
    // The marker for the wave kind stays set even after the game is discarded.
    EXPECT_EQ(profile.bSavedGame[0], 1) << "the file stays for the next save to replace";
}
