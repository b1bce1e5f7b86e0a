/*
 * Tests OverlayStack the way a client's copy runs it: the type is set, netPostReplicate builds the
 * pages, and scene ticks move through them. The stack drives the shared radial ring effect, pops a
 * page when it ends or when a fresh click arrives, and sets bDone once no pages remain. Unknown
 * types build nothing.
 */
#include "app/Global.h"
#include "cutscenes/CutsceneCompanionReunion.h"
#include "cutscenes/CutsceneStarMap.h"
#include "effects/OverlayStack.h"
#include "engine/ContextManager.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "menus/RadialRingEffect.h"
#include "support/SceneFixture.h"

// A story stack driven as a client's copy runs it: built after replication,
// one page at a time, a click skipping the current page.
class OverlayStackTest : public SceneFixture {
protected:
    // The ring effect is held by the global context manager and is shared by every test.
    RadialRingEffect& rings() const { return *static_cast<RadialRingEffect*>(global->contextManager->pRingEffect); }
    // The button is pressed and polled, one tick is run, then the button is released and polled.
    // The press is therefore seen as new in exactly one tick.
    void click(OverlayStack& stack)
    {
        QelInput& input = *qel->pQelInput;
        input.setMouseButtonState(0, true);
        input.poll();
        tickScene(stack, 0.05);
        input.setMouseButtonState(0, false);
        input.poll();
    }
};

TEST_F(OverlayStackTest, ClickSkipsExactlyOnePage)
{
    OverlayStack stack;
    // Type 2 builds two pages: a star map, then a companion reunion.
    stack.local_setType(2);
    // Pages are built only here, after replication, and not by local_setType.
    stack.netPostReplicate();
    ASSERT_EQ(stack.pages.size(), 2u);
    EXPECT_EQ(rings().level, 1.0f) << "the beat starts covered";
    EXPECT_EQ(rings().target, 1.0f);

    tickScene(stack, 0.05);
    auto* map = dynamic_cast<CutsceneStarMap*>(stack.pCurrentPage.get());
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(rings().target, 0.0f) << "entering the first page opens the rings";
    // One second in, the star map is still the current page because it has not ended by itself.
    runSceneTo(stack, 1.0, 0.05);
    EXPECT_EQ(stack.pCurrentPage.get(), map);

    click(stack);
    ASSERT_EQ(stack.pages.size(), 1u);
    EXPECT_NE(dynamic_cast<CutsceneCompanionReunion*>(stack.pCurrentPage.get()), nullptr) << "entered in the same tick";
    EXPECT_FALSE(stack.bDone);
    tickScene(stack, 0.05);
    EXPECT_EQ(stack.pages.size(), 1u) << "a held button skips nothing more";

    click(stack);
    EXPECT_TRUE(stack.pages.empty());
    EXPECT_TRUE(stack.bDone);
}

TEST_F(OverlayStackTest, PagesEndByThemselvesInOrder)
{
    OverlayStack stack;
    // Type 3 also starts with the star map. The 16 + 75 bound on the total time implies the pages
    // together run 91 s.
    stack.local_setType(3);
    stack.netPostReplicate();
    runSceneTo(stack, 15.0, 0.1);
    EXPECT_NE(dynamic_cast<CutsceneStarMap*>(stack.pCurrentPage.get()), nullptr);
    runSceneTo(stack, 17.0, 0.1);
    EXPECT_EQ(stack.pages.size(), 1u) << "the star map is done after 16 s";
    while (!stack.bDone && stack.totalTime < 200.0)
        tickScene(stack, 0.1);
    EXPECT_GE(stack.totalTime, 16.0 + 75.0) << "each page runs its whole length";
    EXPECT_LT(stack.totalTime, 16.0 + 75.0 + 0.5);
    // onExit is called directly, since no context exits the stack during the test.
    stack.onExit(true);
}

// A type from a packet that no beat has builds nothing and ends the stack.
TEST_F(OverlayStackTest, UnknownTypeEndsAtOnce)
{
    // 0, 14 and −3 are all types that build no pages.
    for (int type : {0, 14, -3}) {
        OverlayStack stack;
        stack.local_setType(type);
        stack.netPostReplicate();
        EXPECT_TRUE(stack.pages.empty());
        tickScene(stack, 0.05);
        EXPECT_TRUE(stack.bDone) << type;
    }
}
