/*
 * Tests the medal widgets on a career fixture. MedalDisplay and MedalCard both stack shaded,
 * shrunken copies of a medal sprite. The display also darkens when the medal is unearned and grows
 * and shows its texts under the pointer. The card lays out its name, condition and count as
 * labels. Child renderables with a skin count as medal copies, and labels are looked at separately
 * through the fixture's text helpers.
 */
#include "app/Global.h"
#include "effects/MedalCard.h"
#include "effects/MedalDisplay.h"
#include "engine/Qel.h"
#include "platform/NullGraphicsDevice.h"
#include "render/Skin.h"
#include "render/TextLabel.h"
#include "support/CareerFixture.h"
#include <gtest/gtest.h>

namespace {
// Collects the direct children that are renderables with a skin, leaving out text labels, so only
// the medal copies remain.
std::vector<Renderable*> medalCopies(const QelBase& widget)
{
    std::vector<Renderable*> copies;
    for (BasicLink* c = widget.firstChild; c; c = c->nextSibling)
        if (auto* r = dynamic_cast<Renderable*>(c); r && !dynamic_cast<TextLabel*>(c) && r->pSkin)
            copies.push_back(r);
    return copies;
}
}

class MedalWidgetsTest : public CareerFixture {};

// Copies are listed in drawing order: the most shaded first, the full-size one
// last, on top, each offset by quarters of the medal's radius.
TEST_F(MedalWidgetsTest, StacksOneCopyPerAwardUpToThree)
{
    struct Case {
        int count;
        int copies;
    };
    // Counts 0 and 1 each give one copy, 2 gives two, and 5 is capped at three.
    for (Case c : {Case{0, 1}, Case{1, 1}, Case{2, 2}, Case{5, 3}}) {
        MedalDisplay display(4, 100, 50, 0, c.count);
        MedalCard card(250, 0, 0, "Name", "Hint", 4, c.count);
        std::vector<Renderable*> shown = medalCopies(display);
        std::vector<Renderable*> dealt = medalCopies(card);
        ASSERT_EQ(static_cast<int>(shown.size()), c.copies) << c.count;
        ASSERT_EQ(static_cast<int>(dealt.size()), c.copies) << c.count;
        float quarter = display.boundsRadius / 4.0f;
        const Vector3 offsets[] = {{0, 0, 0}, {1, -1, 0}, {-1, -0.5f, 0}};
        const UColor shades[] = {0xFFFFFFFF, 0xFFB3B3B3, 0xFF666666};
        for (int i = 0; i < c.copies; ++i) {
            // k counts from the back, so the last copy listed, which is drawn on top, has k = 0:
            // full size, white and not offset. With three copies, i = 0 gives k = 2: scale 0.5,
            // shade 0xFF666666 and an offset of (−1, −0.5) quarters of the radius.
            int k = c.copies - 1 - i;
            SCOPED_TRACE(testing::Message() << "count " << c.count << " copy " << k);
            EXPECT_FLOAT_EQ(shown[i]->scale.x, 1.0f - 0.25f * k);
            EXPECT_FLOAT_EQ(dealt[i]->scale.y, 1.0f - 0.25f * k);
            EXPECT_EQ(shown[i]->color, shades[k]);
            // A card with no awards shows every copy in the unearned colour instead of a shade.
            EXPECT_EQ(dealt[i]->color, c.count == 0 ? MedalCard::UNEARNED : shades[k]);
            Vector3 centre = shown[i]->boundsCentre;
            EXPECT_NEAR(centre.x, 100 + offsets[k].x * quarter, 1e-3);
            EXPECT_NEAR(centre.y, 50 + offsets[k].y * quarter, 1e-3);
            // The display's copies are checked by their bounds centre around (100, 50), and the
            // card's copies by their position around (250, 0).
            EXPECT_NEAR(dealt[i]->position.x, 250 + offsets[k].x * quarter, 1e-3);
            EXPECT_NEAR(dealt[i]->position.y, offsets[k].y * quarter, 1e-3);
        }
        // The count text, prefixed by the 0x0C character, is expected only when there is more than
        // one award.
        bool bCounted = textUnder(card).find("\x0C" + std::to_string(c.count)) != std::string::npos;
        EXPECT_EQ(bCounted, c.count > 1) << c.count;
    }
}

TEST_F(MedalWidgetsTest, AnUnearnedMedalDarkensInHalfASecond)
{
    MedalDisplay display(0, 0, 0, 0, 0);
    auto* copy = static_cast<Renderable*>(display.firstChild);
    struct Case {
        double time;
        UColor colour;
    };
    // Every tick passes a delta of 0 and the times are not in order, so the colour is expected to
    // follow the time passed in, not time accumulated over ticks. It goes from white at 0 s to
    // 0x80000000 from 0.5 s on.
    for (Case c : {Case{0.0, 0xFFFFFFFF}, Case{0.5, 0x80000000}, Case{3.0, 0x80000000}}) {
        // The pointer is placed far away each time so that hovering plays no part in the colour.
        screen.mousePosition = {300, 300, 0};
        display.tick(c.time, 0.0);
        EXPECT_EQ(copy->color, c.colour) << c.time;
    }
    display.tick(0.25, 0.0);
    EXPECT_NE(copy->color, 0xFFFFFFFFu);
    EXPECT_NE(copy->color, 0x80000000u);
}

// The name shows only at full size; the display shrinks to three quarters
// away from the pointer within a quarter second and grows back under it.
TEST_F(MedalWidgetsTest, HoverGrowsTheMedalAndShowsItsTexts)
{
    MedalDisplay display(2, 0, 0, 0, 1);
    EXPECT_EQ(display.medalName, "Meritorious Marksmanship Award");
    EXPECT_EQ(display.medalHint, "Awarded for 90% shot accuracy in a single wave");
    // Six ticks of 0.05 s, 0.3 s in all, away from the pointer: longer than the quarter second the
    // shrink takes.
    for (int i = 0; i < 6; ++i)
        tickWidget(display, 500, 500, 0.05);
    EXPECT_DOUBLE_EQ(display.hoverLevel, 0.0);
    EXPECT_FLOAT_EQ(display.scale.x, 0.75f);
    // 0.125 s under the pointer raises hoverLevel by 0.5. The scale is then three quarters of the
    // way from 0.75 to 1, which is 0.9375, so the scale is not linear in the level.
    tickWidget(display, 0, 0, 0.125);
    EXPECT_DOUBLE_EQ(display.hoverLevel, 0.5);
    EXPECT_FLOAT_EQ(display.scale.x, 0.75f + 0.25f * 0.75f);
    int before = device->draws;
    display.render();
    int withoutTexts = device->draws - before;
    tickWidget(display, 0, 0, 0.125);
    EXPECT_DOUBLE_EQ(display.hoverLevel, 1.0);
    EXPECT_FLOAT_EQ(display.scale.x, 1.0f);
    before = device->draws;
    display.render();
    EXPECT_GT(device->draws - before, withoutTexts) << "name and condition at full size";
    // A pointer at 0.6 of the radius is outside the hover area, so the level falls.
    tickWidget(display, display.boundsRadius * 0.6f, 0, 0.05);
    EXPECT_LT(display.hoverLevel, 1.0) << "the hover test uses half the radius";
}

// A display ticked outside any context has no pointer over it: it shrinks
// away instead of reading a context that is not there.
TEST_F(MedalWidgetsTest, OutsideAnyContextAMedalIsNotHovered)
{
    MedalDisplay display(2, 0, 0, 0, 1);
    // The current context is saved, cleared for the tick and put back, so the fixture's later
    // ticks still find it.
    Context* ticking = qel->currentContext;
    qel->currentContext = nullptr;
    display.tick(0.0, 0.125);
    qel->currentContext = ticking;
    EXPECT_DOUBLE_EQ(display.hoverLevel, 0.5);
}

TEST_F(MedalWidgetsTest, CardShowsNameConditionAndCount)
{
    // A card for 7 awards: its skin must match WIDTH and HEIGHT, every label uses the career text
    // colour without a shadow, and the labels spread from above 150 to below −150.
    MedalCard card(0, 0, 0, "Medal of Annihilation", "Awarded for performing a multikill of 30 or more enemies", 0, 7);
    EXPECT_FLOAT_EQ(card.pSkin->width, MedalCard::WIDTH);
    EXPECT_FLOAT_EQ(card.pSkin->height, MedalCard::HEIGHT);
    std::vector<TextLabel*> labels = labelsUnder(card);
    ASSERT_FALSE(labels.empty());
    float top = -1e9f;
    float bottom = 1e9f;
    for (TextLabel* label : labels) {
        EXPECT_EQ(label->color, CareerCard::TEXT_COLOR);
        EXPECT_FALSE(label->bShadow);
        top = std::max(top, label->position.y);
        bottom = std::min(bottom, label->position.y);
    }
    EXPECT_GT(top, 150.0f) << "the name near the top of the card";
    EXPECT_LT(bottom, -150.0f) << "the condition near its bottom";
    std::string text = textUnder(card);
    EXPECT_NE(text.find("Annihilation"), std::string::npos);
    EXPECT_NE(text.find("\x0C" "7"), std::string::npos);
}
