/*
 * Checks NetRandom against reference outputs, that two generators with the same seed draw alike,
 * and that its raw bytes carry the whole sequence, then that a draw outside replicated code is
 * fatal. The fixture makes the server role execute on both server and client and installs it as
 * THEROLE, which lets getI and getF draw.
 */
#include "engine/NetRole.h"
#include "engine/Qel.h"
#include "net/QelNetwork.h"
#include "net/NetRandom.h"
#include "support/RolePair.h"
#include <cstring>
#include <gtest/gtest.h>

namespace {

// Draws are made as replicated code makes them: inside a call that runs on
// every machine.
class NetRandomTest : public RolePair {
protected:
    void SetUp() override
    {
        RolePair::SetUp();
        server->bExecutesOnServer = server->bExecutesOnClient = true;
        qel->pQelNetwork->THEROLE = server.get();
    }
};

TEST_F(NetRandomTest, MatchesTheReferenceAndKeepsItsRawLayout)
{
    NetRandom r;
    EXPECT_EQ(r.index, NetRandom::UNSEEDED);
    EXPECT_EQ(r.getI(0), 0u);
    EXPECT_EQ(r.getF(0.0f), 0.0f);
    EXPECT_EQ(r.index, NetRandom::UNSEEDED) << "a zero range draws nothing";
    EXPECT_EQ(r.next(), 3499211612u) << "an unseeded generator starts as if seeded with 5489";
    EXPECT_EQ(r.next(), 581869302u);

    NetRandom a, b;
    a.seed(1234);
    b.seed(1234);
    for (int i = 0; i < 2000; ++i) {
        EXPECT_EQ(a.getI(1000), b.getI(1000));
        float f = a.getF(3.5f);
        EXPECT_EQ(f, b.getF(3.5f));
        EXPECT_GE(f, 0.0f);
        EXPECT_LT(f, 3.5f);
    }
    // Copying the 2500 raw bytes continues the sequence exactly.
    NetRandom c;
    // The recording header relies on this: it stores these raw bytes.
    std::memcpy(&c, &a, sizeof(NetRandom));
    for (int i = 0; i < 700; ++i)
        EXPECT_EQ(c.next(), a.next());
}

TEST_F(NetRandomTest, ADrawOutsideReplicatedCodeIsFatal)
{
    NetRandom r;
    // With the role executing on the server only, both getI and getF end the process with code 255
    // and name the failed check.
    server->bExecutesOnClient = false;
    EXPECT_EXIT(r.getI(5), ::testing::ExitedWithCode(255), "THEROLE->bExecutesOnServer && THEROLE->bExecutesOnClient");
    EXPECT_EXIT(r.getF(5.0f), ::testing::ExitedWithCode(255), "NetRandom::getF");
}

}
