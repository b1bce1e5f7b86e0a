/*
 * Renders each of the fifteen listed pages once through the OpenGL fixture, at a time chosen for
 * its story. Each row's probe gives a world point, which is turned into a pixel through the
 * camera's position. The test then checks that the area around that pixel is brighter than the
 * mean brightness of the whole picture.
 */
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
#include "cutscenes/DroidEngine.h"
#include "cutscenes/ShipModel360.h"
#include "render/MovingCamera.h"
#include "support/CutsceneGlFixture.h"
#include <functional>
#include <memory>

// One picture of every page of the second half and of the ending at a moment
// of its story, on an 800 x 600 screen: the prop the moment is about stands
// out brighter than the picture as a whole.
class CutsceneStoryGlTest : public CutsceneGlFixture {};

TEST_F(CutsceneStoryGlTest, EveryPageAtItsMoment)
{
    using Probe = std::function<Vector3(ContextCutscene&)>;
    // Most rows probe the hero; the others cast the page to read their own prop or give a fixed
    // world point.
    Probe hero = [](ContextCutscene& page) { return page.pHero->position; };
    struct Shot {
        const char* file;
        std::function<ContextCutscene*()> make;
        double t;
        Probe probe;
    };
    const Shot shots[] = {
        {"story-portal-to-home.jpg", [] { return new CutscenePortalToMilkyWay; }, 7.0, hero},
        {"story-home-sweet-home.jpg", [] { return new CutsceneHomeSweetHome; }, 10.6, hero},
        {"story-city-in-rubble.jpg", [] { return new CutsceneCityInRubble; }, 31.6, hero},
        {"story-wrong-time.jpg", [] { return new CutsceneWrongTime; }, 37.0,
         [](ContextCutscene& page) { return static_cast<CutsceneWrongTime&>(page).pSputnik->position; }},
        {"story-portal-up-ahead.jpg", [] { return new CutscenePortalUpAhead; }, 2.6, hero},
        {"story-supernova.jpg", [] { return new CutsceneSupernova; }, 112.6,
         [](ContextCutscene&) { return Vector3{4000.0f, 0.0f, 0.0f}; }},
        {"story-falling.jpg", [] { return new CutsceneFalling; }, 8.4, hero},
        {"story-lost-in-space.jpg", [] { return new CutsceneLostInSpace; }, 44.0, hero},
        {"story-egg-cannon-met.jpg", [] { return new CutsceneEggCannonMet; }, 48.6,
         [](ContextCutscene& page) { return static_cast<CutsceneEggCannonMet&>(page).pCannon->position; }},
        {"story-portal-opening.jpg", [] { return new CutscenePortalOpening; }, 7.6, hero},
        {"story-headquarters.jpg", [] { return new CutsceneSpaceBurgerHeadquarters; }, 114.0,
         [](ContextCutscene& page) { return static_cast<CutsceneSpaceBurgerHeadquarters&>(page).droid->position; }},
        {"story-egg-cannon-destroyed.jpg", [] { return new CutsceneEggCannonDestroyed; }, 14.4,
         [](ContextCutscene& page) { return static_cast<CutsceneEggCannonDestroyed&>(page).cannonCentre; }},
        {"story-victory.jpg", [] { return new CutsceneVictory; }, 25.0, hero},
        {"story-the-end.jpg", [] { return new CutsceneTheEnd; }, 10.0,
         [](ContextCutscene&) { return Vector3{1600.0f, 0.0f, 0.0f}; }},
        {"story-droid.jpg", [] { return new CutsceneDroid; }, 9.5,
         [](ContextCutscene& page) { return static_cast<CutsceneDroid&>(page).droid->position; }},
    };
    for (const Shot& shot : shots) {
        std::unique_ptr<ContextCutscene> page(shot.make());
        page->onEnter(true);
        // The page is advanced to the shot's time in 0.05 s steps before it is drawn.
        runPage(*page, shot.t, 0.05);
        // The page is drawn on an opaque black background, so only what it draws adds to the
        // brightness.
        std::vector<uint32_t> pixels = drawAlone(*page, 0xFF000000, shot.file);
        Vector3 at = shot.probe(*page);
        Vector3 eye = page->camera()->position;
        // A world point maps to the screen centre plus its offset from the camera, with y flipped
        // because pixel rows run downward; with the camera at x 800, a prop at x 1100 lands in
        // column 400 + 300 = 700.
        int x = width / 2 + static_cast<int>(at.x - eye.x);
        int y = height / 2 - static_cast<int>(at.y - eye.y);
        // A 12-pixel neighbourhood is compared with the whole picture, so a bright prop passes
        // even when the rest of the frame is dark.
        EXPECT_GT(brightnessAround(pixels, x, y, 12), meanBrightness(pixels)) << shot.file << " at " << x << ", " << y;
        // The page is left before the unique pointer deletes it at the end of the loop.
        page->onExit(true);
    }
}
