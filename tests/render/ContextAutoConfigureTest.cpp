/*
 * Drives the ContextAutoConfigure self-test, which over several frames renders test pictures,
 * reads the back buffer, and sets the graphics object's texel alignment, TFACTOR support and
 * broken-alpha flag, logging what it finds. runSelfTest plays the context stack's part: one
 * beginScene, renderContents and endScene per frame until bDone is set, then onExit(true). On the
 * OpenGL device the real picture is measured. On the null device the picture stays dark, so the
 * fallback and abort paths are checked there.
 */
#include "engine/MemoryIniFile.h"
#include "engine/Qel.h"
#include "platform/GlGraphicsDevice.h"
#include "platform/NullGraphicsDevice.h"
#include "render/ContextAutoConfigure.h"
#include "render/QelGraphics.h"
#include "support/EngineFixture.h"
#include "support/GlEngineFixture.h"
#include <cmath>
#include <gtest/gtest.h>

namespace {
// Runs the self-test frame by frame, as the context stack would, until it is
// done (at most ten frames); returns the frames it took.
int runSelfTest(ContextAutoConfigure& test)
{
    int frames = 0;
    // The ten-frame cap stops a self-test that never sets bDone from looping forever; the returned
    // count is then 10.
    while (!test.bDone && frames < 10) {
        qel->pQelGraphics->beginScene();
        test.renderContents();
        qel->pQelGraphics->endScene();
        ++frames;
    }
    test.onExit(true);
    return frames;
}
}

class SelfTestOnGl : public GlEngineFixture {};

TEST_F(SelfTestOnGl, MeasuresTheRealDevice)
{
    startEngine();
    QelGraphics& g = *qel->pQelGraphics;
    // Set beforehand so the test shows the self-test clearing the flag on a device where alpha
    // works.
    g.bBrokenAlphaOp = true;
    ContextAutoConfigure test;
    EXPECT_TRUE(test.bDeleteWhenDone);
    EXPECT_EQ(runSelfTest(test), 4) << "two frames waiting, one zeroing the stored alignment, one testing";
    EXPECT_FLOAT_EQ(g.texelAlignment.x, 0.5f);
    EXPECT_FLOAT_EQ(g.texelAlignment.y, -0.5f);
    EXPECT_EQ(test.bestIndexX, -8);
    EXPECT_EQ(test.bestIndexY, 8);
    EXPECT_GE(test.bestIntensity, 250.0f);
    EXPECT_TRUE(g.bTFACTORSupport);
    EXPECT_FALSE(g.bBrokenAlphaOp);
    std::string log = logText();
    for (const char* line : {"ContextAutoConfigure::renderContents(): Zeroing texel alignment.",
                             "ContextAutoConfigure::renderContents(): Testing texel alignment...",
                             "ContextAutoConfigure::renderContents(): Testing TFACTOR...",
                             "ContextAutoConfigure::renderContents(): Testing broken alpha...",
                             "ContextAutoConfigure::onExit(): bBrokenAlphaOp: false",
                             "ContextAutoConfigure::onExit(): bTFACTORSupport: true"})
        EXPECT_NE(log.find(line), std::string::npos) << line;
    EXPECT_NE(log.find("found at texel adjustment (0.500000,-0.500000)."), std::string::npos);
}

TEST_F(SelfTestOnGl, AZeroAlignmentNeedsNoExtraFrame)
{
    // With a zero stored alignment there is nothing to zero, so the self-test takes one frame
    // fewer than the four above.
    startEngine("texelAlignment.x=0\r\ntexelAlignment.y=0\r\n");
    ContextAutoConfigure test;
    EXPECT_EQ(runSelfTest(test), 3);
    EXPECT_FLOAT_EQ(qel->pQelGraphics->texelAlignment.x, 0.5f);
    EXPECT_FLOAT_EQ(qel->pQelGraphics->texelAlignment.y, -0.5f);
}

class SelfTestOnNull : public EngineFixture {
protected:
    void SetUp() override
    {
        // Written before startEngine so that the engine reads bBrokenAlphaOp=Yes from the
        // configuration; the dark-picture test then checks that the flag stays set.
        temp.write("Halvorn studios/KRT/4.00at/KRT.cfg", "[QelGraphics]\r\nbBrokenAlphaOp=Yes\r\n");
        startEngine();
    }
};

TEST_F(SelfTestOnNull, SwitchedOffItClosesAtOnceWithANegatedZeroAlignment)
{
    // With auto-configuration off, the self-test finishes in its first frame and onExit negates a
    // zero alignment. Each component becomes -0.0, which equals 0 but has its sign bit set.
    qel->pUserConfig->setBool("ContextAutoConfigure", "bAutoConfigure", false);
    ContextAutoConfigure test;
    EXPECT_EQ(runSelfTest(test), 1);
    const Vector3& a = qel->pQelGraphics->texelAlignment;
    EXPECT_EQ(a.x, 0.0f);
    EXPECT_TRUE(std::signbit(a.x) && std::signbit(a.y) && std::signbit(a.z));
}

TEST_F(SelfTestOnNull, ADarkPictureFallsBackToTheDefaultAlignment)
{
    ContextAutoConfigure test;
    runSelfTest(test);
    QelGraphics& g = *qel->pQelGraphics;
    EXPECT_FLOAT_EQ(g.texelAlignment.x, 0.5f);
    EXPECT_FLOAT_EQ(g.texelAlignment.y, -0.5f);
    EXPECT_EQ(g.texelAlignment.z, 0.0f);
    EXPECT_FALSE(g.bTFACTORSupport);
    EXPECT_TRUE(g.bBrokenAlphaOp) << "kept as configured";
    EXPECT_NE(logText().find("ContextAutoConfigure::renderContents(): WARNING: could not autodetect intensity. Aborting..."),
              std::string::npos);
}

TEST_F(SelfTestOnNull, AnUnreadableBackBufferEndsTheTest)
{
    device->bBackBufferReadable = false;
    ContextAutoConfigure test;
    runSelfTest(test);
    EXPECT_FLOAT_EQ(qel->pQelGraphics->texelAlignment.x, 0.5f);
    EXPECT_NE(logText().find("ContextAutoConfigure::renderContents(): WARNING: could not get backbuffer. Aborting..."),
              std::string::npos);
}

TEST_F(SelfTestOnNull, TheMeasuredCellIsNegatedIntoTheAlignment)
{
    ContextAutoConfigure test;
    // onExit stores the negated measured cell: (0.5, -0.5) becomes (-0.5, 0.5), and the log line
    // shows the stored value.
    test.measuredAlignment = {0.5f, -0.5f, 0.0f};
    test.onExit(true);
    EXPECT_FLOAT_EQ(qel->pQelGraphics->texelAlignment.x, -0.5f);
    EXPECT_FLOAT_EQ(qel->pQelGraphics->texelAlignment.y, 0.5f);
    EXPECT_NE(logText().find("found at texel adjustment (-0.500000,0.500000)."), std::string::npos);
}
