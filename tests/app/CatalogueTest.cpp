/*
 * Checks the static catalogue tables without loading anything. Every step from 1 to 350 is used
 * once, names are unique, table sizes are fixed, and each sound group comes after all its members.
 */
#include "app/Catalogue.h"
#include <gtest/gtest.h>
#include <set>
#include <string>

// Every step from 1 to 350 is taken by exactly one kind of work, and names are unique.
TEST(Catalogue, StepsCoverTheWholeSequenceOnce)
{
    // Five steps are taken in advance by work outside the tables, so a table entry on any of them
    // is reported as a duplicate.
    std::set<int> steps = {1, Catalogue::STEP_START_MUSIC, Catalogue::STEP_APPLY_SETTINGS, Catalogue::STEP_LANGUAGE,
                           Catalogue::STEP_FINISH};
    std::set<std::string> names;
    auto take = [&](int step, const char* name) {
        EXPECT_TRUE(steps.insert(step).second) << "step " << step << " taken twice";
        EXPECT_TRUE(names.insert(name).second) << name << " registered twice";
    };
    for (const auto& t : Catalogue::textures())
        take(t.step, t.name);
    for (const auto& m : Catalogue::music())
        take(m.step, m.name);
    for (const auto& s : Catalogue::sounds())
        take(s.step, s.name);
    for (const auto& g : Catalogue::soundGroups())
        take(g.step, g.name);
    for (const auto& p : Catalogue::glyphPages())
        take(p.step, p.prefix);
    for (const auto& f : Catalogue::fonts())
        take(f.step, f.name);
    // 350 distinct steps from 1 to 350 leave no gap. Textures, music, sounds and groups take 169 +
    // 13 + 142 + 11 = 335, so glyph pages and fonts share the other 10.
    EXPECT_EQ(steps.size(), 350u);
    EXPECT_EQ(*steps.begin(), 1);
    EXPECT_EQ(*steps.rbegin(), 350);
    EXPECT_EQ(Catalogue::textures().size(), 169u);
    EXPECT_EQ(Catalogue::music().size(), 13u);
    EXPECT_EQ(Catalogue::sounds().size(), 142u);
    EXPECT_EQ(Catalogue::soundGroups().size(), 11u);
}

TEST(Catalogue, GroupsFollowTheirMembersAndCountThem)
{
    for (const auto& g : Catalogue::soundGroups()) {
        int found = 0;
        // Members are found as prefix plus 1, 2 and so on up to the first missing name, so a gap
        // in the numbering ends the count early.
        for (int n = 1;; ++n) {
            std::string member = std::string(g.memberPrefix) + std::to_string(n);
            const CatalogueSound* sound = nullptr;
            for (const auto& s : Catalogue::sounds())
                if (member == s.name)
                    sound = &s;
            if (!sound)
                break;
            EXPECT_LT(sound->step, g.step) << member << " must be registered before " << g.name;
            ++found;
        }
        EXPECT_EQ(found, g.members) << g.name;
    }
}
