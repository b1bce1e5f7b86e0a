/*
 * Tests the starfield context on a server and a client. Only a client at high detail gets a
 * hyperspace layer. Speed changes ease the layers linearly over 4 s while the hyperspace layer's
 * alpha fades with them. Direction arrives bit for bit, styles outside the range leave the skin as
 * it was, and a joining client takes speed and direction from a copy. makeBoth builds the pair
 * under one id, and run ticks both sides in 0.25 s steps.
 */
#include "app/Global.h"
#include "effects/ContextStarfield.h"
#include "engine/Qel.h"
#include "menus/Starfield.h"
#include "support/GameRoles.h"
#include "support/GeneratedArchive.h"
#include <bit>
#include <filesystem>
#include <gtest/gtest.h>

namespace {
// The game's starfield on a server and a client, over the generated art.
class ContextStarfieldTest : public GameRoles {
protected:
    void SetUp() override
    {
        GameRoles::SetUp();
        // Without the generated archive there is no art, so the test is skipped instead of
        // failing.
        if (!std::filesystem::exists(GeneratedArchive::path()))
            GTEST_SKIP() << "no generated data archive";
        GeneratedArchive::startGlobal();
    }
    void TearDown() override
    {
        // The art goes while the engine still runs; the layers only point at it.
        delete global;
        global = nullptr;
        use(*server);
        GameRoles::TearDown();
    }
    // The context on both machines, each made while its own role is current.
    std::pair<ContextStarfield*, ContextStarfield*> makeBoth(int detail)
    {
        // The detail level must be set before construction; at 0 even the client gets no
        // hyperspace layer.
        global->settings.detailLevel = detail;
        use(*server);
        auto* s = make<ContextStarfield>(server.get());
        // Clears what creating the server side queued, so each toClient that follows counts only
        // the RPC under test.
        server->outgoingPacket.clear();
        use(*client);
        auto* c = make<ContextStarfield>(client.get(), s->objectUID);
        use(*server);
        return {s, c};
    }
    // Both sides for the time given, in quarter seconds.
    void run(std::pair<ContextStarfield*, ContextStarfield*> both, double seconds)
    {
        // The 1e-9 margin stops float sums from adding a step, so 2.0 s gives exactly eight ticks,
        // t = 0 to 1.75.
        for (double t = 0.0; t < seconds - 1e-9; t += 0.25) {
            use(*server);
            both.first->tickContents(t, 0.25);
            use(*client);
            both.second->tickContents(t, 0.25);
        }
        use(*server);
    }
    // Alpha is the top byte of the ARGB colour; halfway through a fade it is 127, the integer half
    // of 255.
    static int alphaOf(const Starfield* layer) { return static_cast<int>(layer->color >> 24); }
};
}

TEST_F(ContextStarfieldTest, OnlyAClientWithHighDetailHasTheHyperspaceLayer)
{
    auto high = makeBoth(1);
    EXPECT_EQ(high.first->hyperspaceLayer, nullptr) << "the server draws no starfield of its own";
    ASSERT_NE(high.second->hyperspaceLayer, nullptr);
    EXPECT_TRUE(high.second->hyperspaceLayer->bHyperspace);
    EXPECT_EQ(alphaOf(high.second->hyperspaceLayer), 0);
    EXPECT_FALSE(high.second->normalLayer->bHyperspace);
    auto low = makeBoth(0);
    EXPECT_EQ(low.second->hyperspaceLayer, nullptr);
}

TEST_F(ContextStarfieldTest, AWarpEasesBothLayersAndFadesHyperspaceInAndOut)
{
    auto both = makeBoth(1);
    // The true flag also fades the hyperspace layer in alongside the speed ramp.
    both.first->rpc_local_setSpeed(3000.0f, true);
    ASSERT_EQ(toClient(), 1);
    for (ContextStarfield* side : {both.first, both.second})
        EXPECT_EQ(side->scrollSpeed, 3000.0f);
    run(both, 2.0);
    // From 0 towards 3000 over 4 s, two seconds in gives 1500.
    EXPECT_NEAR(both.first->normalLayer->speed.value, 1500.0f, 1.0f) << "linear over 4 s";
    EXPECT_NEAR(both.second->normalLayer->speed.value, 1500.0f, 1.0f);
    EXPECT_NEAR(both.second->hyperspaceLayer->speed.value, 1500.0f, 1.0f);
    EXPECT_EQ(alphaOf(both.second->hyperspaceLayer), 127);
    run(both, 2.0);
    EXPECT_EQ(both.second->normalLayer->speed.value, 3000.0f);
    EXPECT_EQ(alphaOf(both.second->hyperspaceLayer), 255);

    use(*server);
    // Back to 25 with the flag false fades hyperspace out again over the same 4 s.
    both.first->rpc_local_setSpeed(25.0f, false);
    ASSERT_EQ(toClient(), 1);
    run(both, 4.0);
    EXPECT_EQ(both.second->normalLayer->speed.value, 25.0f);
    EXPECT_EQ(alphaOf(both.second->hyperspaceLayer), 0);
}

TEST_F(ContextStarfieldTest, DirectionTravelsUnroundedAndStylesOutsideTheRangeChangeNothing)
{
    auto both = makeBoth(0);
    // A value with more digits than a rounded wire format would keep; the bit_cast comparison
    // shows it is not rounded in transit.
    const float angle = 1.2345679f;
    both.first->rpc_local_setDirection(angle);
    ASSERT_EQ(toClient(), 1);
    EXPECT_EQ(std::bit_cast<uint32_t>(both.second->scrollDirection), std::bit_cast<uint32_t>(angle));
    run(both, 4.0);
    EXPECT_FLOAT_EQ(both.second->normalLayer->direction.value, angle);

    use(*server);
    both.first->rpc_local_setStyle(2);
    ASSERT_EQ(toClient(), 1);
    const void* green = both.second->normalLayer->pSkin;
    EXPECT_EQ(both.second->normalLayer->style, 2);
    // The repeated 2 and the values 7, -1 and 4 all leave the skin that style 2 set.
    for (int style : {2, 7, -1, 4}) {
        use(*server);
        both.first->rpc_local_setStyle(style);
        ASSERT_EQ(toClient(), 1);
        EXPECT_EQ(both.second->normalLayer->pSkin, green) << style;
    }
    // Calling setStyle(0) directly on the client does change the skin, so the loop above was not
    // blocked on the client side.
    both.second->setStyle(0);
    EXPECT_NE(both.second->normalLayer->pSkin, green);
}

TEST_F(ContextStarfieldTest, AJoiningClientTakesTheSpeedAndDirectionFromTheCopy)
{
    auto both = makeBoth(1);
    both.first->local_setSpeed(120.0f, false);
    both.first->local_setDirection(0.5f);
    copyToClient(both.first, both.second);
    use(*client);
    // Applies the copied fields on the client; the copy alone does not set scrollSpeed or
    // scrollDirection.
    both.second->netPostReplicate();
    EXPECT_NEAR(both.second->scrollSpeed, 120.0f, 0.1f);
    EXPECT_NEAR(both.second->scrollDirection, 0.5f, 0.001f);
    run(both, 4.0);
    EXPECT_NEAR(both.second->normalLayer->speed.value, 120.0f, 0.1f);
    EXPECT_NEAR(both.second->normalLayer->direction.value, 0.5f, 0.001f);
    EXPECT_EQ(both.second->hyperspaceLayer->speed.value, 0.0f) << "the copy leaves the hyperspace layer alone";
}
