/*
 * Turns a story stack type into the cutscene pages shown for it. STACKS holds one null-terminated
 * list of Page records per type. makePage turns each record into a Context, either a
 * CutsceneStarMap built from the record's planet, tumble and theme fields or a scene looked up by
 * class name in SCENES. build walks a type's list in order and collects what makePage returns,
 * logging and asserting on any name it cannot make.
 */
#include "effects/StoryPages.h"
#include "cutscenes/CutsceneAfterSpaceCrab.h"
#include "cutscenes/CutsceneCityInRubble.h"
#include "cutscenes/CutsceneCompanionMissing.h"
#include "cutscenes/CutsceneCompanionReunion.h"
#include "cutscenes/CutsceneDroid.h"
#include "cutscenes/CutsceneEggCannonDestroyed.h"
#include "cutscenes/CutsceneEggCannonEscaped.h"
#include "cutscenes/CutsceneEggCannonMet.h"
#include "cutscenes/CutsceneEggCannonTest.h"
#include "cutscenes/CutsceneFalling.h"
#include "cutscenes/CutsceneForeignGalaxy.h"
#include "cutscenes/CutsceneGalacticCore.h"
#include "cutscenes/CutsceneHereWeGoAgain.h"
#include "cutscenes/CutsceneHomeSweetHome.h"
#include "cutscenes/CutsceneIntro.h"
#include "cutscenes/CutsceneLostInSpace.h"
#include "cutscenes/CutsceneNoTimeToEat.h"
#include "cutscenes/CutscenePortalOpening.h"
#include "cutscenes/CutscenePortalToMilkyWay.h"
#include "cutscenes/CutscenePortalUpAhead.h"
#include "cutscenes/CutsceneSpaceBurgerBreak.h"
#include "cutscenes/CutsceneSpaceBurgerHeadquarters.h"
#include "cutscenes/CutsceneStarMap.h"
#include "cutscenes/CutsceneSupernova.h"
#include "cutscenes/CutsceneTheEnd.h"
#include "cutscenes/CutsceneVictory.h"
#include "cutscenes/CutsceneWrongTime.h"
#include "engine/Context.h"
#include "engine/ErrorManager.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "render/SoundStream.h"
#include <string_view>

namespace {
// makePage compares this text by content, so a record only needs equal characters, not this same
// pointer.
constexpr const char* STAR_MAP = "CutsceneStarMap";
using Page = StoryPages::Page;
// A null class name is the terminator that build's loop stops on.
constexpr Page END{nullptr, 0, false, false};
// Plain scenes leave the star-map fields zeroed, since makePage reads them only for the star map.
constexpr Page scene(const char* name) { return {name, 0, false, false}; }
constexpr Page starMap(int planet, bool bTumble, bool bTheme) { return {STAR_MAP, planet, bTumble, bTheme}; }

// The rows are stack types 1 to 13 in order, and a row's columns are its pages in showing order.
// MAX_PAGES + 1 leaves room for six pages plus END, which the first row uses fully. Shorter rows
// are filled out with value-initialised entries whose class names are also null.
constexpr Page STACKS[StoryPages::LAST_TYPE][StoryPages::MAX_PAGES + 1] = {
    {scene("CutsceneIntro"), scene("CutsceneSpaceBurgerBreak"), scene("CutsceneHereWeGoAgain"),
     scene("CutsceneForeignGalaxy"), scene("CutsceneCompanionMissing"), scene("CutsceneEggCannonTest"), END},
    {starMap(0, false, true), scene("CutsceneCompanionReunion"), END},
    {starMap(1, false, true), scene("CutsceneAfterSpaceCrab"), END},
    {scene("CutsceneEggCannonEscaped"), starMap(2, false, false), END},
    {starMap(3, false, true), scene("CutsceneNoTimeToEat"), END},
    {starMap(4, false, true), scene("CutsceneGalacticCore"), END},
    {scene("CutsceneCityInRubble"), starMap(5, true, false), scene("CutsceneWrongTime"), END},
    {scene("CutscenePortalUpAhead"), starMap(6, true, false), scene("CutsceneSupernova"), END},
    {scene("CutsceneFalling"), starMap(7, true, true), scene("CutsceneLostInSpace"), END},
    {scene("CutscenePortalOpening"), starMap(8, true, false), scene("CutsceneSpaceBurgerHeadquarters"), END},
    {scene("CutscenePortalToMilkyWay"), starMap(9, true, false), scene("CutsceneHomeSweetHome"), END},
    {starMap(10, false, true), scene("CutsceneEggCannonMet"), END},
    {scene("CutsceneEggCannonDestroyed"), scene("CutsceneVictory"), scene("CutsceneTheEnd"), scene("CutsceneDroid"),
     END},
};

// The scenes by name; none of them is a registered class.
template <class Scene> Context* makeScene() { return new Scene; }
// One entry of the name-to-factory table; make returns a new heap-allocated scene.
struct SceneMaker {
    const char* className;
    Context* (*make)();
};
constexpr SceneMaker SCENES[] = {
    {"CutsceneIntro", &makeScene<CutsceneIntro>},
    {"CutsceneSpaceBurgerBreak", &makeScene<CutsceneSpaceBurgerBreak>},
    {"CutsceneHereWeGoAgain", &makeScene<CutsceneHereWeGoAgain>},
    {"CutsceneForeignGalaxy", &makeScene<CutsceneForeignGalaxy>},
    {"CutsceneCompanionMissing", &makeScene<CutsceneCompanionMissing>},
    {"CutsceneEggCannonTest", &makeScene<CutsceneEggCannonTest>},
    {"CutsceneCompanionReunion", &makeScene<CutsceneCompanionReunion>},
    {"CutsceneAfterSpaceCrab", &makeScene<CutsceneAfterSpaceCrab>},
    {"CutsceneEggCannonEscaped", &makeScene<CutsceneEggCannonEscaped>},
    {"CutsceneNoTimeToEat", &makeScene<CutsceneNoTimeToEat>},
    {"CutsceneGalacticCore", &makeScene<CutsceneGalacticCore>},
    {"CutsceneCityInRubble", &makeScene<CutsceneCityInRubble>},
    {"CutsceneWrongTime", &makeScene<CutsceneWrongTime>},
    {"CutscenePortalUpAhead", &makeScene<CutscenePortalUpAhead>},
    {"CutsceneSupernova", &makeScene<CutsceneSupernova>},
    {"CutsceneFalling", &makeScene<CutsceneFalling>},
    {"CutsceneLostInSpace", &makeScene<CutsceneLostInSpace>},
    {"CutscenePortalOpening", &makeScene<CutscenePortalOpening>},
    {"CutsceneSpaceBurgerHeadquarters", &makeScene<CutsceneSpaceBurgerHeadquarters>},
    {"CutscenePortalToMilkyWay", &makeScene<CutscenePortalToMilkyWay>},
    {"CutsceneHomeSweetHome", &makeScene<CutsceneHomeSweetHome>},
    {"CutsceneEggCannonMet", &makeScene<CutsceneEggCannonMet>},
    {"CutsceneEggCannonDestroyed", &makeScene<CutsceneEggCannonDestroyed>},
    {"CutsceneVictory", &makeScene<CutsceneVictory>},
    {"CutsceneTheEnd", &makeScene<CutsceneTheEnd>},
    {"CutsceneDroid", &makeScene<CutsceneDroid>},
};
}

// Row index is stackType - FIRST_TYPE, so type 1 reads row 0. There is no range check here, so
// callers must pass a valid type, as build does after isValidType.
const Page* StoryPages::pagesOf(int stackType) { return STACKS[stackType - FIRST_TYPE]; }

Context* StoryPages::makePage(const Page& page)
{
    // The star map takes constructor arguments, so it is built directly instead of going through
    // SCENES.
    if (std::string_view(page.className) == STAR_MAP) {
        // The theme music is looked up only when the page asks for it; otherwise the star map gets
        // a null stream.
        SoundStream* music =
            page.bTheme ? static_cast<SoundStream*>(qel->pResourceManager->find("musicTheme", true)) : nullptr;
        return new CutsceneStarMap(page.planet, page.bTumble, music);
    }
    // A linear search over the factory table; the first entry whose name matches wins.
    for (const SceneMaker& scene : SCENES)
        if (std::string_view(page.className) == scene.className)
            return scene.make();
    // A name that is in neither the star map nor SCENES yields null, which build reports.
    return nullptr;
}

std::vector<Context*> StoryPages::build(int stackType)
{
    std::vector<Context*> pages;
    // An out-of-range type returns an empty list before pagesOf could index past STACKS.
    if (!isValidType(stackType))
        return pages;
    // Stops at the END record, so a row's length comes only from where its terminator sits.
    for (const Page* page = pagesOf(stackType); page->className; ++page) {
        Context* made = makePage(*page);
        if (!made)
            qelLog("StoryPages::build", "no story page \"%s\" in this program", page->className);
        // Every page the table names is part of the program.
        qelAssert(made != nullptr, "page!=NULL", "StoryPages::build");
        // Even when the assertion lets execution continue, a page that could not be made never
        // enters the list.
        if (made)
            pages.push_back(made);
    }
    return pages;
}
