#include "effects/StoryPages.h"
#include "cutscenes/CutsceneStarMap.h"
#include "engine/Context.h"
#include "engine/ErrorManager.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "engine/RuntimeClassManager.h"
#include "render/SoundStream.h"

namespace {
constexpr const char* STAR_MAP = "CutsceneStarMap";
using Page = StoryPages::Page;
constexpr Page END{nullptr, 0, false, false};
constexpr Page scene(const char* name) { return {name, 0, false, false}; }
constexpr Page starMap(int planet, bool bTumble, bool bTheme) { return {STAR_MAP, planet, bTumble, bTheme}; }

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
}

const Page* StoryPages::pagesOf(int stackType) { return STACKS[stackType - FIRST_TYPE]; }

Context* StoryPages::makePage(const Page& page)
{
    if (std::string_view(page.className) == STAR_MAP) {
        SoundStream* music =
            page.bTheme ? static_cast<SoundStream*>(qel->pResourceManager->find("musicTheme", true)) : nullptr;
        return new CutsceneStarMap(page.planet, page.bTumble, music);
    }
    const RuntimeClassRecord* kind = RuntimeClassManager::getInstance().findByCodeName(page.className);
    return kind ? kind->create<Context>() : nullptr;
}

std::vector<Context*> StoryPages::build(int stackType)
{
    std::vector<Context*> pages;
    if (!isValidType(stackType))
        return pages;
    for (const Page* page = pagesOf(stackType); page->className; ++page) {
        Context* made = makePage(*page);
        if (!made)
            qelLog("StoryPages::build", "no story page \"%s\" in this program", page->className);
        // Every page the table names is part of the program.
        qelAssert(made != nullptr, "page!=NULL", "StoryPages::build");
        if (made)
            pages.push_back(made);
    }
    return pages;
}
