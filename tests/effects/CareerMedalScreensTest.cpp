/*
 * Checks the career medals screen and the two card-strip screens reached from the career menu. The
 * first test sets medal counts in the profile and pushes a ContextCareerMedals onto the context
 * stack. It then walks the screen's children for MedalDisplay items in placement order and checks
 * them against PLACES. It clicks the details button and checks the cards of the
 * ContextMedalDetails strip. The second test holds the pointer at scripted positions over each
 * card-strip screen and checks how selectedIndex advances with time.
 */
#include "app/Global.h"
#include "effects/ContextCareerMedals.h"
#include "effects/ContextCareerUnlockables.h"
#include "effects/ContextMedalDetails.h"
#include "effects/MedalCard.h"
#include "effects/MedalDisplay.h"
#include "engine/ContextManager.h"
#include "engine/Qel.h"
#include "menus/MenuItemButton.h"
#include "render/Camera.h"
#include "support/CareerFixture.h"
#include <functional>
#include <gtest/gtest.h>

class CareerMedalScreensTest : public CareerFixture {};

TEST_F(CareerMedalScreensTest, MedalsScreenPlacesEveryMedalWithItsCount)
{
    // Only medals 14 and 2 get counts; every other medal stays at zero, which the expected count
    // below relies on.
    profile().medalCounts[14].set(5);
    profile().medalCounts[2].set(1);
    auto* screen = new ContextCareerMedals;
    stack->addContext(screen);
    std::vector<MedalDisplay*> medals;
    // The dynamic_cast skips children that are not medals, such as the details button.
    for (BasicLink* c = screen->firstChild; c; c = c->nextSibling)
        if (auto* m = dynamic_cast<MedalDisplay*>(c))
            medals.push_back(m);
    ASSERT_EQ(medals.size(), 15u);
    // Placement order differs from index order: medals 12, 13 and 14 come first, and 7, 8, 6 and
    // 10, 9, 11 are out of sequence. So medals[2] is medal 14, the one with a count of 5.
    const int order[] = {12, 13, 14, 0, 1, 2, 3, 4, 5, 7, 8, 6, 10, 9, 11};
    for (size_t i = 0; i < medals.size(); ++i) {
        const ContextCareerMedals::Place& place = ContextCareerMedals::PLACES[i];
        EXPECT_EQ(medals[i]->medalIndex, order[i]);
        EXPECT_EQ(place.medal, order[i]);
        EXPECT_FLOAT_EQ(medals[i]->position.x, place.x);
        EXPECT_FLOAT_EQ(medals[i]->position.y, place.y);
        int expected = order[i] == 14 ? 5 : order[i] == 2 ? 1 : 0;
        EXPECT_EQ(medals[i]->medalCount, expected) << "medal " << order[i];
    }
    EXPECT_EQ(medals[2]->medalName, "\"I Eat Vorlens for Breakfast\" Campaign Trophy");

    frame();
    screen->pDetailsButton->click();
    // This frame lets the context opened by the click reach the top of the stack before getTop is
    // read.
    frame();
    auto* details = dynamic_cast<ContextMedalDetails*>(stack->getTop());
    ASSERT_NE(details, nullptr) << "Details... opens the strip over the medals";
    std::vector<MedalCard*> cards;
    // Every child of the strip is taken to be a MedalCard. Cards follow medal index order, so
    // cards[14] carries the count of 5.
    for (BasicLink* c = details->pStrip->firstChild; c; c = c->nextSibling)
        cards.push_back(static_cast<MedalCard*>(c));
    ASSERT_EQ(cards.size(), 15u);
    for (int i = 0; i < 15; ++i)
        EXPECT_FLOAT_EQ(cards[i]->position.x, 250.0f * i);
    EXPECT_EQ(cards[14]->medalCount, 5);
    EXPECT_EQ(cards[0]->medalCount, 0);
}

// Holding the pointer at a side edge moves one card every quarter second,
// only between the strip's limits, inside the band of heights and while the
// window has the focus.
TEST_F(CareerMedalScreensTest, EdgeScrolling)
{
    // arrowX is the expected distance of each arrow button from the centre, and last is the
    // highest index the selection may reach. bottom and top bound the band of pointer heights in
    // which edge scrolling works; the bounds themselves are excluded.
    struct Screen {
        const char* name;
        std::function<ContextCardStrip*()> make;
        float arrowX;
        int last;
        float bottom;
        float top;
    };
    const Screen screens[] = {
        {"medal details", [] { return new ContextMedalDetails; }, 30, 13, -210, 210},
        {"unlockables", [] { return new ContextCareerUnlockables; }, 100, 18, -150, 190},
    };
    struct Case {
        float x;
        float y;
        bool bFocus;
        int step;
    };
    for (const Screen& s : screens) {
        // x = 395 scrolls right and -395 scrolls left, while 375 is too far in. A height equal to
        // top or bottom gives no step, one unit inside does, and losing focus stops scrolling.
        const Case cases[] = {
            {395, 0, true, 1}, {395, s.top - 1, true, 1}, {395, s.bottom + 1, true, 1}, {395, s.top, true, 0},
            {395, s.bottom, true, 0}, {375, 0, true, 0}, {395, 0, false, 0}, {-395, 0, true, -1},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << s.name << " at " << c.x << ", " << c.y << " focus " << c.bFocus);
            ContextCardStrip* screen = s.make();
            stack->addContext(screen);
            EXPECT_FLOAT_EQ(screen->pLeftButton->position.x, -s.arrowX);
            EXPECT_FLOAT_EQ(screen->pRightButton->position.x, s.arrowX);
            // Starting at 5 leaves room for two steps either way, down to 3 or up to 7.
            screen->select(5);
            qel->bFocus = c.bFocus;
            pointAt(c.x, c.y);
            // Cumulative times are 0.22 s, then 0.26 s, then 0.51 s, so exactly one and then two
            // quarter-second steps have passed.
            run(0.22);
            EXPECT_EQ(screen->selectedIndex, 5) << "not before a quarter second";
            run(0.04);
            EXPECT_EQ(screen->selectedIndex, 5 + c.step);
            run(0.25);
            EXPECT_EQ(screen->selectedIndex, 5 + 2 * c.step);
            qel->bFocus = true;
            if (c.step > 0) {
                // This runs more steps than remain. For the unlockables screen, going from 7 to 18
                // needs 11 steps but 18 are run, so the selection must hold at last.
                run(0.25 * s.last);
                EXPECT_EQ(screen->selectedIndex, s.last) << "stops at the last middle card";
            }
            // The screen is dropped from the stack before the next case pushes a fresh one.
            screen->bDone = true;
            frame();
        }
    }
}
