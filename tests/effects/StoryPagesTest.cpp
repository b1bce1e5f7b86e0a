/*
 * Checks the table that maps a story type number to its stack of cutscene pages. It checks the
 * page class names in order for types 1 to 13, and the star map fields for types 2 to 12. It also
 * checks that numbers outside the table give an empty stack. Built pages come back as raw Context
 * pointers, so the fixture helpers take ownership before comparing names.
 */
#include "cutscenes/CutsceneStarMap.h"
#include "effects/StoryPages.h"
#include "engine/Context.h"
#include "support/SceneFixture.h"
#include "support/StoryPageName.h"
#include <memory>
#include <string>
#include <vector>

class StoryPagesTest : public SceneFixture {
protected:
    // Takes ownership of each raw page from StoryPages::build, so every built Context is deleted
    // when the returned vector goes out of scope.
    static std::vector<std::unique_ptr<Context>> owned(std::vector<Context*> pages)
    {
        std::vector<std::unique_ptr<Context>> result;
        for (Context* page : pages)
            result.emplace_back(page);
        return result;
    }
    // Turns a stack into its page class names, in build order, so a whole stack compares with one
    // EXPECT_EQ.
    static std::vector<std::string> names(const std::vector<std::unique_ptr<Context>>& pages)
    {
        std::vector<std::string> result;
        for (const auto& page : pages)
            result.push_back(storyPageName(*page));
        return result;
    }
};

// Every stack, each page made through the page table.
TEST_F(StoryPagesTest, EveryStackBuildsAllItsPages)
{
    using Names = std::vector<std::string>;
    struct Case {
        int type;
        Names pages;
    };
    // Expected stacks in build order. Type 1 is the only one without a star map; types 2 to 12
    // each hold exactly one, which the next test relies on.
    const Case cases[] = {
        {1,
         {"CutsceneIntro", "CutsceneSpaceBurgerBreak", "CutsceneHereWeGoAgain", "CutsceneForeignGalaxy",
          "CutsceneCompanionMissing", "CutsceneEggCannonTest"}},
        {2, {"CutsceneStarMap", "CutsceneCompanionReunion"}},
        {3, {"CutsceneStarMap", "CutsceneAfterSpaceCrab"}},
        {4, {"CutsceneEggCannonEscaped", "CutsceneStarMap"}},
        {5, {"CutsceneStarMap", "CutsceneNoTimeToEat"}},
        {6, {"CutsceneStarMap", "CutsceneGalacticCore"}},
        {7, {"CutsceneCityInRubble", "CutsceneStarMap", "CutsceneWrongTime"}},
        {8, {"CutscenePortalUpAhead", "CutsceneStarMap", "CutsceneSupernova"}},
        {9, {"CutsceneFalling", "CutsceneStarMap", "CutsceneLostInSpace"}},
        {10, {"CutscenePortalOpening", "CutsceneStarMap", "CutsceneSpaceBurgerHeadquarters"}},
        {11, {"CutscenePortalToMilkyWay", "CutsceneStarMap", "CutsceneHomeSweetHome"}},
        {12, {"CutsceneStarMap", "CutsceneEggCannonMet"}},
        {13, {"CutsceneEggCannonDestroyed", "CutsceneVictory", "CutsceneTheEnd", "CutsceneDroid"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(names(owned(StoryPages::build(c.type))), c.pages) << c.type;
}

// Each later beat's star map flies the leg from the planet just left; stacks 4,
// 7, 8, 10 and 11 keep the music that plays, the others bring the theme.
TEST_F(StoryPagesTest, StarMapLegsSpinAndMusic)
{
    for (int type = 2; type <= 12; ++type) {
        const StoryPages::Page* page = StoryPages::pagesOf(type);
        // Walks the type's page table until the star map entry; this stops only because every
        // stack from 2 to 12 contains one.
        while (std::string(page->className) != "CutsceneStarMap")
            ++page;
        // The leg starts at the planet just left: type 5 flies from planet 3.
        EXPECT_EQ(page->planet, type - 2) << type;
        // Only the middle stretch, types 7 through 11, tumbles.
        EXPECT_EQ(page->bTumble, type >= 7 && type <= 11) << type;
        bool bKeepsMusic = type == 4 || type == 7 || type == 8 || type == 10 || type == 11;
        EXPECT_EQ(page->bTheme, !bKeepsMusic) << type;
        // Builds the page from its table entry to check that the built star map carries the same
        // planet, and has music exactly when the entry asks for the theme.
        std::unique_ptr<Context> map(StoryPages::makePage(*page));
        auto* starMap = dynamic_cast<CutsceneStarMap*>(map.get());
        ASSERT_NE(starMap, nullptr);
        EXPECT_EQ(starMap->planet, type - 2);
        EXPECT_EQ(starMap->pMusic != nullptr, page->bTheme) << type;
    }
}

TEST_F(StoryPagesTest, UnknownTypesBuildNothing)
{
    // Values just below, at and above the 1 to 13 range, plus a far one.
    for (int type : {-1, 0, 14, 1000})
        EXPECT_TRUE(StoryPages::build(type).empty()) << type;
}
