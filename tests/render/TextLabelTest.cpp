/*
 * Checks text layout and timed labels on the null graphics device, which counts draws. TextLine
 * cuts a string into coloured segments at colour markup, and TextBox wraps lines and carries the
 * colour from one line to the next. Markup that cannot be read is shown as plain text when it
 * comes from outside and is fatal when it comes from the program. TextLabel, FloatingTextLabel and
 * TextLabelBlock are ticked in fixed steps and checked for alpha, position, draws and removal.
 * segmentsOf and linesOf turn child lists into values so that expectations compare whole vectors.
 */
#include "engine/Qel.h"
#include "platform/NullGraphicsDevice.h"
#include "render/FloatingTextLabel.h"
#include "render/FontQuad.h"
#include "render/QelGraphics.h"
#include "render/TextBox.h"
#include "render/TextLabel.h"
#include "render/TextLabelBlock.h"
#include "render/TextLine.h"
#include "render/TextSegment.h"
#include "support/EngineFixture.h"
#include "support/TestFont.h"
#include <gtest/gtest.h>
#include <vector>

namespace {
// Fatal errors end the process with exit code 255.
const ::testing::ExitedWithCode FATAL(255);
// M is the single marker character that starts colour markup.
const std::string M(1, ColourMarkup::MARKER);

struct SegmentView {
    std::string text;
    int width;
    UColor colour;
    // The defaulted equality lets EXPECT_EQ compare whole vectors, and PrintTo lets gtest print a
    // failing segment readably.
    bool operator==(const SegmentView&) const = default;
};

void PrintTo(const SegmentView& s, std::ostream* os)
{
    *os << '"' << s.text << "\" " << s.width << ' ' << std::hex << s.colour;
}

std::vector<SegmentView> segmentsOf(const QelBase& line)
{
    std::vector<SegmentView> out;
    // Walks the children in order, assuming each child is a TextSegment.
    for (BasicLink* s = line.firstChild; s; s = s->nextSibling) {
        auto* segment = static_cast<TextSegment*>(s);
        out.push_back({segment->text, segment->width, segment->colour});
    }
    return out;
}

std::vector<TextLine*> linesOf(const TextBox& box)
{
    std::vector<TextLine*> out;
    for (BasicLink* l = box.firstChild; l; l = l->nextSibling)
        out.push_back(static_cast<TextLine*>(l));
    return out;
}
}

// Every character advances 7, the space 4.
class TextTest : public EngineFixture {
protected:
    void SetUp() override
    {
        startEngine();
        font = makeTestFont(temp, resources);
    }
    void TearDown() override
    {
        resources.deleteChildren();
        EngineFixture::TearDown();
    }

    QelBase resources;
    FontQuad* font = nullptr;
};

TEST_F(TextTest, LineSegmentsAreMeasured)
{
    // "Who are " has six letters at 7 and two spaces at 4, so it is 50 wide; with 21 and 7 the
    // line is 78.
    TextLine line("Who are " + M + "{ffff00}you" + M + "{000001}?", font, 0xFFFFFFFF);
    EXPECT_EQ(segmentsOf(line), (std::vector<SegmentView>{
                                    {"Who are ", 50, 0xFFFFFFFF}, {"you", 21, 0xFFFFFF00}, {"?", 7, 1}}));
    EXPECT_EQ(line.width, 78);
    EXPECT_EQ(line.endColour, 1u);

    // Markup at the very end makes no empty segment, but it still sets endColour.
    TextLine tail("end" + M + "{00ff00}", font, 1);
    EXPECT_EQ(segmentsOf(tail), (std::vector<SegmentView>{{"end", 21, 1}}));
    EXPECT_EQ(tail.endColour, 0xFF00FF00);
}

TEST_F(TextTest, BoxCarriesColoursAcrossLines)
{
    // "one two" is 25 + 21 = 46 and fits in 50, while " three" would not; the '|' forces the break
    // before "four".
    TextBox box("one " + M + "{ff0000}two three|four", font, 50, -1);
    std::vector<TextLine*> lines = linesOf(box);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(segmentsOf(*lines[0]), (std::vector<SegmentView>{{"one ", 25, 1}, {"two", 21, 0xFFFF0000}}));
    EXPECT_EQ(segmentsOf(*lines[1]), (std::vector<SegmentView>{{"three", 35, 0xFFFF0000}}));
    EXPECT_EQ(segmentsOf(*lines[2]), (std::vector<SegmentView>{{"four", 28, 0xFFFF0000}}));
    // The box is as wide as its widest line, and its height is two line spacings plus one font
    // height: 2 * 8 + 8.
    EXPECT_EQ(box.width, 46);
    EXPECT_EQ(box.lineSpacing, 8) << "the font's height";
    EXPECT_EQ(box.height, 2 * 8 + 8);

    // A given spacing of 20 replaces the font height between lines.
    TextBox spaced("a|b", font, 0, 20);
    EXPECT_EQ(linesOf(spaced).size(), 2u);
    EXPECT_EQ(spaced.height, 20 + 8);

    TextBox empty("", font, 100, -1);
    EXPECT_EQ(empty.firstChild, nullptr);
    EXPECT_EQ(empty.width, 0);
    EXPECT_EQ(empty.height, 0);
}

TEST_F(TextTest, BadMarkupFromOutsideIsShownAndFromTheProgramFatal)
{
    const std::string chat = "hi " + M + "{zz}" + M + "{00ff00}there" + M;
    // "{zz}" is not a colour, so it stays as text; the lone marker at the end adds nothing.
    TextBox box(chat, font, 1000, -1, TextOrigin::OUTSIDE);
    std::vector<TextLine*> lines = linesOf(box);
    ASSERT_EQ(lines.size(), 1u);
    // One space and six characters: 4 + 6 * 7 = 46.
    EXPECT_EQ(segmentsOf(*lines[0]),
              (std::vector<SegmentView>{{"hi {zz}", 4 + 5 * 7 + 7, 1}, {"there", 35, 0xFF00FF00}}));
    // Markup with no closing brace is also shown as text, without its marker.
    TextLine line(M + "{12", font, 1, TextOrigin::OUTSIDE);
    EXPECT_EQ(segmentsOf(line), (std::vector<SegmentView>{{"{12", 21, 1}}));
    // The same string from the default program origin is fatal.
    EXPECT_EXIT(TextBox(chat, font, 1000, -1), FATAL, "Couldn't extract markup from line");
}

TEST_F(TextTest, LabelAlphaTimeline)
{
    // The label is parented under resources, which TearDown clears.
    auto* label = new TextLabel(0, 0, 0, "Hello", font, 0xFFFFFFFF);
    resources.addChild(label);
    label->delay = 1.0;
    label->duration = 2.0;
    label->fadeInTime = 0.5;
    label->fadeOutTime = 0.5;
    struct Step {
        double time;
        int alpha;
        bool bDrawn;
    };
    // Ticks of 0.25 s; the tick in which the delay runs out already shows.
    const Step steps[] = {
        {0.25, 255, false}, {0.5, 255, false}, {0.75, 255, false}, {1.0, 127, true}, {1.25, 255, true},
        {1.5, 255, true},   {1.75, 255, true}, {2.0, 255, true},    {2.25, 255, true}, {2.5, 127, true},
        {2.75, 0, false},
    };
    // Shadows are allowed, so a shown label always adds draws.
    qel->pQelGraphics->bAllowShadows = true;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.time);
        label->tick(s.time, 0.25);
        EXPECT_EQ(static_cast<int>(label->color >> 24), s.alpha);
        EXPECT_FALSE(label->bRemoved);
        int before = device->draws;
        label->render();
        // Only whether anything was drawn is compared, not how much.
        EXPECT_EQ(device->draws > before, s.bDrawn);
    }
    label->tick(3.0, 0.25);
    EXPECT_TRUE(label->bRemoved);
}

TEST_F(TextTest, LabelShadowAndUnfadedAlpha)
{
    TextLabel label(0, 0, 0, "abc", font, 0x80FF0000);
    // Eight ticks with no fade times leave the alpha of 0x80 as given.
    for (int i = 0; i < 8; ++i)
        label.tick(0.0, 0.25);
    EXPECT_EQ(label.color, 0x80FF0000u) << "no fade times: the alpha is left alone";
    qel->pQelGraphics->bAllowShadows = true;
    int before = device->draws;
    label.render();
    // Six draws are three glyphs each drawn twice, and the last draw is the text itself, in its
    // own colour and alpha.
    EXPECT_EQ(device->draws - before, 6) << "three glyphs, shadow first";
    EXPECT_EQ(device->lastDraw.firstVertex.color, 0x80FF0000u);
    label.bShadow = false;
    before = device->draws;
    label.render();
    EXPECT_EQ(device->draws - before, 3);
    label.bDontDraw = true;
    before = device->draws;
    label.render();
    EXPECT_EQ(device->draws, before);

    TextLabel kept(0, 0, 0, "abc", font, 0xFFFFFFFF);
    kept.duration = 0.5;
    // With auto-delete off, the label outlives its duration of 0.5; after four ticks of 0.25,
    // shownTime stays at 0.5 instead of reaching 1.0.
    kept.bAutoDelete = false;
    for (int i = 0; i < 4; ++i)
        kept.tick(0.0, 0.25);
    EXPECT_FALSE(kept.bRemoved);
    EXPECT_EQ(kept.shownTime, 0.5);
}

TEST_F(TextTest, FloatingLabelDriftsAndFadesOut)
{
    // After seven ticks of 0.125 s, y has gone from 20 to 55, that is 40 per second for 0.875 s.
    FloatingTextLabel label(10, 20, 0, "+100", font, 0xFFFFFFFF, 0, 40, 0, 1.0);
    EXPECT_EQ(label.alignment, 0x44);
    EXPECT_FALSE(label.bShadow);
    EXPECT_EQ(label.fadeOutTime, 0.25);
    for (int i = 0; i < 7; ++i)
        label.tick(0.0, 0.125);
    EXPECT_EQ(label.position, (Vector3{10, 55, 0}));
    // With 1.0 s shown and 0.25 s of fade-out, 0.125 s are left, which is half alpha.
    EXPECT_EQ(label.color >> 24, 127u);
    EXPECT_EQ(label.worldMatrix.m[3][1], 55.0f) << "the visual follows";
    label.tick(0.0, 0.125);
    label.tick(0.0, 0.125);
    EXPECT_TRUE(label.bRemoved);
}

TEST_F(TextTest, BlockLaysOutOneLabelPerRun)
{
    // Run widths: "ab " is 18 and "cd" is 14, so the first line is 32 wide and, centred on x 100,
    // starts at 84, with "cd" at 102.
    TextLabel model(100, 50, 3, "ab " + M + "{00ff00}cd|e", font, 0xFF808080);
    model.alignment = FONT_CENTRE_X | FONT_CENTRE_Y;
    model.duration = 0.5;
    model.delay = 0.25;
    model.fadeInTime = 0.125;
    model.bShadow = false;
    auto* block = new TextLabelBlock(&model, 1000, 10);
    resources.addChild(block);
    struct Expected {
        std::string text;
        Vector3 position;
        UColor colour;
    };
    // Box height 10 + 8: the block's top moves up by 9.
    const Expected expected[] = {
        {"ab ", {84, 59, 3}, 0xFF808080},
        {"cd", {102, 59, 3}, 0xFF00FF00},
        {"e", {97, 49, 3}, 0xFF00FF00},
    };
    size_t i = 0;
    for (BasicLink* c = block->firstChild; c; c = c->nextSibling, ++i) {
        ASSERT_LT(i, std::size(expected));
        auto* label = static_cast<TextLabel*>(c);
        SCOPED_TRACE(label->text);
        EXPECT_EQ(label->text, expected[i].text);
        EXPECT_EQ(label->position, expected[i].position);
        EXPECT_EQ(label->color, expected[i].colour);
        EXPECT_EQ(label->alignment, 3);
        EXPECT_EQ(label->delay, 0.25);
        EXPECT_EQ(label->duration, 0.5);
        EXPECT_EQ(label->fadeInTime, 0.125);
        EXPECT_FALSE(label->bShadow);
    }
    EXPECT_EQ(i, std::size(expected));
    // The delay of 0.25 and the duration of 0.5 run out within six ticks of 0.25, and removing the
    // block also deletes its labels.
    for (int t = 0; t < 6 && !block->bRemoved; ++t)
        block->tick(0.0, 0.25);
    EXPECT_TRUE(block->bRemoved);
    EXPECT_EQ(block->firstChild, nullptr);
}
