/*
 * Checks that a SoundLoop sounds only on a client that is not muted. On the server, play leaves
 * getSound null, and setFrequency, setPosition and stop then have no sound to act on. On the
 * client, each play takes the place of the loop before it, and stop or play with null ends the
 * loop. A client with bSilent set stays silent.
 */
#include "engine/NetRole.h"
#include "player/SoundLoop.h"
#include "render/Sound.h"
#include "render/SoundChannel.h"
#include "support/GameRoles.h"
#include "support/SoundFiles.h"
#include <gtest/gtest.h>

namespace {
class SoundLoopTest : public GameRoles {};
}

TEST_F(SoundLoopTest, OnlyTheClientPlaysAndANewSoundReplacesTheOld)
{
    Sound hum("hum", SoundFiles::sineWav(220.0, 0.5, 22050), true, 2);
    Sound buzz("buzz", SoundFiles::sineWav(330.0, 0.5, 22050), true, 2);
    SoundLoop loop;
    use(*server);
    loop.play(&hum, 0.0f, 0.0f, 0.0f, 1.0f, 0.0);
    EXPECT_EQ(loop.getSound(), nullptr) << "the server stays silent";
    // Nothing to change on a silent loop.
    loop.setFrequency(2.0f, 0.5);
    loop.setPosition(10.0f, 0.0f, 0.0f, true);
    loop.stop(0.25);
    EXPECT_EQ(loop.getSound(), nullptr);

    use(*client);
    loop.play(&hum, 0.0f, 0.0f, 0.0f, 1.0f, 0.0);
    EXPECT_EQ(loop.getSound(), &hum);
    // The second play swaps hum for buzz directly, with no stop in between.
    loop.play(&buzz, 50.0f, 0.0f, 0.0f, 1.5f, 0.5);
    EXPECT_EQ(loop.getSound(), &buzz);
    loop.setFrequency(2.0f, 0.5);
    loop.setPosition(-100.0f, 0.0f, 0.0f, false);
    loop.stop(0.0);
    EXPECT_EQ(loop.getSound(), nullptr);
    loop.play(&hum, 0.0f, 0.0f, 0.0f, 1.0f, 0.0);
    // Playing null ends hum without starting anything in its place.
    loop.play(nullptr, 0.0f, 0.0f, 0.0f, 1.0f, 0.0);
    EXPECT_EQ(loop.getSound(), nullptr) << "no sound in its place still ends the old loop";
    client->bSilent = true;
    loop.play(&hum, 0.0f, 0.0f, 0.0f, 1.0f, 0.0);
    EXPECT_EQ(loop.getSound(), nullptr) << "a muted client stays silent";
    client->bSilent = false;
    // The test switches back to the server role before it ends.
    use(*server);
}
