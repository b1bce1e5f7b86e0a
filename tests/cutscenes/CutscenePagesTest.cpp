/*
 * Plays each of the fifteen listed pages from its first tick in 0.05 s steps, with no picture,
 * until it sets its done flag or runs a second past its expected length. For each page it checks
 * that it ended within one tick of that length and that the shared ring effect's target first
 * reached 1 at the expected time, or never did.
 */
#include "app/Global.h"
#include "cutscenes/CutsceneCityInRubble.h"
#include "cutscenes/CutsceneDroid.h"
#include "cutscenes/CutsceneEggCannonDestroyed.h"
#include "cutscenes/CutsceneEggCannonMet.h"
#include "cutscenes/CutsceneFalling.h"
#include "cutscenes/CutsceneHomeSweetHome.h"
#include "cutscenes/CutsceneLostInSpace.h"
#include "cutscenes/CutscenePortalOpening.h"
#include "cutscenes/CutscenePortalToMilkyWay.h"
#include "cutscenes/CutscenePortalUpAhead.h"
#include "cutscenes/CutsceneSpaceBurgerHeadquarters.h"
#include "cutscenes/CutsceneSupernova.h"
#include "cutscenes/CutsceneTheEnd.h"
#include "cutscenes/CutsceneVictory.h"
#include "cutscenes/CutsceneWrongTime.h"
#include "engine/ContextManager.h"
#include "menus/RadialRingEffect.h"
#include "support/SceneFixture.h"
#include <functional>
#include <memory>

// Every page of the second half of the story and of the ending, played
// headless from its first tick to its end: each ends itself at its own time,
// closes the rings two seconds before (or not at all), and finds every text,
// picture, sound and music it asks for on the way.
class CutscenePagesTest : public SceneFixture {
protected:
    RadialRingEffect& rings() const { return *static_cast<RadialRingEffect*>(global->contextManager->pRingEffect); }
};

TEST_F(CutscenePagesTest, EveryPageEndsItselfOnTime)
{
    // Marks both a page that should never close the rings and, in the loop, rings not yet seen
    // closing.
    constexpr double NO_RINGS = -1.0;
    struct Page {
        const char* name;
        std::function<ContextCutscene*()> make;
        double length;
        double ringsAt;
    };
    const Page pages[] = {
        {"portal to the home galaxy", [] { return new CutscenePortalToMilkyWay; }, 13.1, 11.1},
        {"home sweet home", [] { return new CutsceneHomeSweetHome; }, 64.1, 62.1},
        {"city in rubble", [] { return new CutsceneCityInRubble; }, 118.1, 116.1},
        {"wrong time", [] { return new CutsceneWrongTime; }, 47.1, 45.1},
        {"portal up ahead", [] { return new CutscenePortalUpAhead; }, 13.1, 11.1},
        {"supernova", [] { return new CutsceneSupernova; }, 116.1, 115.1},
        {"falling", [] { return new CutsceneFalling; }, 13.1, 11.1},
        {"lost in space", [] { return new CutsceneLostInSpace; }, 48.1, 47.1},
        {"egg cannon met", [] { return new CutsceneEggCannonMet; }, 56.1, 54.1},
        {"portal opening", [] { return new CutscenePortalOpening; }, 13.1, 11.1},
        {"headquarters", [] { return new CutsceneSpaceBurgerHeadquarters; }, 133.1, 131.1},
        {"egg cannon destroyed", [] { return new CutsceneEggCannonDestroyed; }, 31.0, 29.0},
        {"victory", [] { return new CutsceneVictory; }, 113.6, NO_RINGS},
        {"closing titles", [] { return new CutsceneTheEnd; }, 325.0, NO_RINGS},
        {"droid", [] { return new CutsceneDroid; }, 13.1, 10.1},
    };
    constexpr double DT = 0.05;
    for (const Page& p : pages) {
        // The ring effect is shared through the global context manager, so the target the previous
        // page left at 1 must be set back to 0, or the next page would seem to close the rings on
        // its first tick.
        rings().target = 0.0f;
        std::unique_ptr<ContextCutscene> page(p.make());
        page->onEnter(true);
        double ringsClosed = NO_RINGS;
        // A page that never ends stops a second past its length, so the test cannot loop forever.
        while (!page->bDone && page->totalTime < p.length + 1.0) {
            tickScene(*page, DT);
            // Only the first tick on which the target reads 1 is recorded, so rings that stay
            // closed don't move the time.
            if (ringsClosed == NO_RINGS && rings().target == 1.0f)
                ringsClosed = page->totalTime;
        }
        page->onExit(true);
        EXPECT_TRUE(page->bDone) << p.name;
        EXPECT_GE(page->totalTime, p.length - 1e-6) << p.name;
        // The page may end on the tick that crosses its length, so it can run at most one step
        // past it.
        EXPECT_LE(page->totalTime, p.length + DT + 1e-6) << p.name;
        if (p.ringsAt == NO_RINGS) {
            EXPECT_EQ(ringsClosed, NO_RINGS) << p.name << " ends without rings";
        } else {
            // The ring time is sampled once per tick, so it is allowed one step of error either
            // way.
            EXPECT_NEAR(ringsClosed, p.ringsAt, DT) << p.name;
        }
    }
}
