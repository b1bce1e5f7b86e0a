/*
 * Checks, for a table of campaign waves, that starting each wave's title sets the field zoom on
 * both controllers. It also checks that the client gets a safe-zone sign at the middle only when
 * the row asks for one. The second test builds each class that zooms in variant 1 directly on the
 * server, for variants 0, 1, 2 and 7, and reads back its zoom. Classes not registered in this
 * build are passed over: the first test lists them at the end and the second says nothing.
 */
#include "effects/SafeZoneSign.h"
#include "engine/NetRole.h"
#include "engine/RuntimeClassManager.h"
#include "game/GameController.h"
#include "support/WaveObjects.h"
#include "support/WaveSessionFixture.h"
#include "waves/Wave.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// One row per campaign wave: the class the campaign plays there, the zoom its title must set and
// whether it places a sign; e.g. {113, "WaveVorlenRings", 1.5f, false} is wave 114, zoomed with no
// sign.
struct TitleCase {
    int wave; // campaign index, one less than the wave's number
    const char* className;
    float zoom;
    bool bSafeSign;
};

// Every class whose title zooms the field or marks its middle as safe, on
// each campaign wave it plays, and three that keep the plain title.
const TitleCase TITLES[] = {
    {82, "WaveClassic2x2C", 1.5f, false},
    {102, "WaveOverlappingSquares", 1.5f, false},
    {105, "WaveVorlensNChicksLate", 1.5f, false},
    {7, "WaveVorlenRings", 1.0f, false},
    {113, "WaveVorlenRings", 1.5f, false},
    {15, "WaveDescendingFencePairs", 1.0f, false},
    {104, "WaveDescendingFencePairs", 1.5f, false},
    {23, "WaveRecursiveBall", 1.0f, false},
    {81, "WaveRecursiveBall", 1.5f, false},
    {44, "WaveShootAndScoot", 1.0f, false},
    {83, "WaveShootAndScoot", 1.5f, false},
    {53, "WaveFenceGrid", 1.0f, false},
    {85, "WaveFenceGrid", 1.5f, false},
    {3, "WaveEggshellIntroduction", 1.0f, true},
    {6, "WaveSpiral", 1.0f, true},
    {51, "WaveRoulette", 1.0f, true},
    {112, "WaveRoulette", 1.0f, true},
    {55, "WaveSurroundFootball", 1.0f, true},
    {111, "WaveSurroundFootball", 1.0f, true},
    {13, "WaveSurroundMorph", 1.0f, true},
    {87, "WaveSurroundMorph", 1.5f, true},
    {14, "WaveSweep1", 1.0f, true},
    {84, "WaveSweep1", 1.5f, true},
    {52, "WaveSweep2", 1.0f, true},
    {116, "WaveSweep2", 1.5f, true},
    {12, "WaveSwimming", 1.0f, false},
    {17, "WaveVendingMachine", 1.0f, false},
    {21, "WaveUfoIntroduction", 1.0f, false},
};

// The classes that zoom in variant 1 only.
const char* const ZOOMED_IN_VARIANT_ONE[] = {"WaveVorlenRings",   "WaveDescendingFencePairs", "WaveRecursiveBall",
                                             "WaveShootAndScoot", "WaveFenceGrid",            "WaveSurroundMorph",
                                             "WaveSweep1",        "WaveSweep2"};

// The record pointer is used as a boolean, so a null lookup means the class is not in this build.
bool isRegistered(const char* className) { return RuntimeClassManager::getInstance().findByCodeName(className); }

using WaveTitleVariantsTest = WaveSessionFixture;

}

// The title's zoom reaches the controller on both machines before the wave is
// built, and the client shows one green sign of radius 100 round the middle
// where the title asks for it.
TEST_F(WaveTitleVariantsTest, EachTitleSetsItsZoomAndItsSafeZoneSign)
{
    // Unregistered classes are collected here and reported in one line at the end instead of
    // failing the test.
    std::string skipped;
    for (const TitleCase& t : TITLES) {
        SCOPED_TRACE(std::to_string(t.wave + 1) + " " + t.className);
        // The row is matched against the campaign first, so a drifted wave index fails here rather
        // than testing the wrong class.
        ASSERT_STREQ(GameController::waveClassName(t.wave), t.className);
        if (!isRegistered(t.className)) {
            skipped += std::string(" ") + t.className;
            continue;
        }
        // Clears signs left by the previous row, so the count below sees only this wave's sign.
        if (seen->backEffectLayer)
            seen->backEffectLayer->deleteChildren();
        // The server sets the wave and enters the start state at time zero; the client sees both
        // only through replication.
        onServer([&] {
            gc->rpc_local_setWave(t.wave);
            gc->gotoState(GameController::STATE_WAVE_START, 0.0);
        });
        // Waits, within a bound of 16, for the client to hold a current wave while the server's
        // controller is in the start state.
        ASSERT_TRUE(runUntil([&] { return seen->currentWave && gc->state == GameController::STATE_WAVE_START; }, 16));
        // Two more frames let the title's effects reach the client before anything is read.
        frame();
        frame();
        EXPECT_EQ(gc->currentWave->zoom, t.zoom);
        EXPECT_EQ(seen->currentWave->zoom, t.zoom);
        EXPECT_EQ(seen->zoom, t.zoom);
        std::vector<SafeZoneSign*> signs = childrenOf<SafeZoneSign>(seen->backEffectLayer);
        // Exactly one sign when the row asks for it and none otherwise, so a duplicate sign also
        // fails.
        ASSERT_EQ(signs.size(), t.bSafeSign ? 1u : 0u);
        if (t.bSafeSign) {
            EXPECT_EQ(signs[0]->position.x, 0.0f);
            EXPECT_EQ(signs[0]->position.y, 0.0f);
        }
        EXPECT_TRUE(childrenOf<SafeZoneSign>(gc->backEffectLayer).empty()) << "the server only sends the sign";
    }
    if (!skipped.empty())
        std::printf("Not in this build yet:%s\n", skipped.c_str());
}

// Variants other than 1 keep the plain field, even beyond the campaign's.
TEST_F(WaveTitleVariantsTest, OnlyVariantOneZoomsTheFieldOfTheVariantOneClasses)
{
    // A class missing from the build is skipped here without any note.
    for (const char* className : ZOOMED_IN_VARIANT_ONE) {
        const RuntimeClassRecord* kind = RuntimeClassManager::getInstance().findByCodeName(className);
        if (!kind)
            continue;
        // Variant 7 shows that any value other than 1, not only 0 and 2, keeps zoom 1.0.
        for (int variant : {0, 1, 2, 7}) {
            SCOPED_TRACE(std::string(className) + " variant " + std::to_string(variant));
            Wave* wave = nullptr;
            // Runs the wave's steps by hand on the server in a fixed order: registration, variant,
            // post-replicate, loaded and then title. The zoom read below is therefore the one set
            // once the variant is known.
            onServer([&] {
                wave = kind->create<Wave>();
                theRole()->registerObject(wave, 0);
                wave->rpc_local_setVariant(variant);
                wave->rpc_netPostReplicate();
                wave->rpc_local_onLoaded();
                wave->rpc_local_showTitle();
            });
            EXPECT_EQ(wave->zoom, variant == 1 ? 1.5f : 1.0f);
            // Destroys the wave on the server and runs a frame, so the next variant starts without
            // it.
            onServer([&] { wave->destroy(); });
            frame();
        }
    }
}
