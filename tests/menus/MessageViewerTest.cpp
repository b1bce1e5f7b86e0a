/*
 * Tests the message viewer on the null graphics device: how messages become stored display lines
 * (limit, wrapping, colour markup, "|" breaks), that every message reaches the log, and how alpha
 * fades with the game clock. The at() helper sets the clock that addMessage stamps and tick
 * compares against. Draw counts on the device show whether render drew anything.
 */
#include "engine/Qel.h"
#include "menus/MessageViewer.h"
#include "platform/NullGraphicsDevice.h"
#include "render/ColourMarkup.h"
#include "render/FontQuad.h"
#include "support/MenuFixture.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

class MessageViewerTest : public MenuFixture {
protected:
    // Copies the stored lines into a vector so whole lists can be compared.
    std::vector<std::string> linesOf(const MessageViewer& v) { return {v.lines.begin(), v.lines.end()}; }
    void at(double time) { qel->timer.lastTime = time; }
};

TEST_F(MessageViewerTest, KeepsTheNewestDisplayLinesUpToItsLimit)
{
    MessageViewer viewer;
    EXPECT_EQ(viewer.wrapWidth, 790);
    EXPECT_EQ(viewer.pFont, font);
    EXPECT_EQ(viewer.lineStep, -static_cast<float>(font->maxHeight));
    for (int i = 1; i <= 11; ++i)
        viewer.addMessage("line " + std::to_string(i));
    EXPECT_EQ(viewer.lines.size(), 10u);
    EXPECT_EQ(viewer.lines.front(), "line 2");
    EXPECT_EQ(viewer.lines.back(), "line 11");

    // Letters advance 7 units: "aaaa bbbb" no longer fits in 50.
    viewer.wrapWidth = 50;
    viewer.addMessage("aaaa bbbb cccc");
    EXPECT_EQ(viewer.lines.size(), 10u);
    EXPECT_EQ(viewer.lines[6], "line 11");
    EXPECT_EQ((std::vector<std::string>(viewer.lines.begin() + 7, viewer.lines.end())),
              (std::vector<std::string>{"aaaa", "bbbb", "cccc"}));
    viewer.clearMessages();
    EXPECT_TRUE(viewer.lines.empty());
}

// Without a font the viewer keeps its lines and draws nothing.
TEST_F(MessageViewerTest, WithoutAFontNothingIsDrawn)
{
    MessageViewer viewer;
    viewer.setFont(nullptr);
    viewer.addMessage("a line");
    int before = device->draws;
    viewer.render();
    EXPECT_EQ(device->draws, before);
    EXPECT_EQ(viewer.lines.size(), 1u);
}

TEST_F(MessageViewerTest, ColourRunsBecomeLinesAndBadMarkupStaysText)
{
    const std::string marker(1, ColourMarkup::MARKER);
    struct Case {
        std::string message;
        std::vector<std::string> lines;
    };
    // A marker with a full six-digit colour ends one line and starts the next. With unfinished
    // markup the marker is dropped and the rest stays as text.
    const Case cases[] = {
        {"plain", {"plain"}},
        {"red " + marker + "{00FF00}green", {"red ", "green"}},
        {"one|two", {"one", "two"}},
        {"name" + marker + "{zz", {"name{zz"}}, // a player's name with a stray marker
        {"cut" + marker + "{00F", {"cut{00F"}},
    };
    for (const Case& c : cases) {
        MessageViewer viewer;
        viewer.addMessage(c.message);
        EXPECT_EQ(linesOf(viewer), c.lines) << c.message;
    }
}

TEST_F(MessageViewerTest, EveryMessageIsLoggedHiddenOrNot)
{
    MessageViewer viewer;
    viewer.bHidden = true;
    viewer.addMessage("Connecting...");
    // With a one-second fade, the tick at time 100 is long past the first message, so the viewer
    // is hidden and faded when the second message arrives.
    viewer.fadeTime = 1.0;
    at(100.0);
    viewer.tick(0.0, 0.0);
    viewer.addMessage("Timed out.");
    EXPECT_NE(logText().find("MessageViewer::addMessage(): > Connecting..."), std::string::npos);
    EXPECT_NE(logText().find("MessageViewer::addMessage(): > Timed out."), std::string::npos);
}

TEST_F(MessageViewerTest, FadesOutInTheLastSecondAndComesBackWithAMessage)
{
    MessageViewer viewer;
    viewer.fadeTime = 5.0;
    at(10.0);
    viewer.addMessage("hello");
    EXPECT_DOUBLE_EQ(viewer.stamp, 10.0);
    struct Step {
        double time;
        bool bMessage;
        float alpha;
    };
    // Alpha holds at 1 until the last second of the 5 s fade time and then falls linearly: 14.25
    // gives 0.75. The message at 14.5 resets the stamp, so the next fade runs from 18.5 to 19.5,
    // giving 0.5 at 19.0.
    const Step steps[] = {
        {10.0, false, 1.0f}, {14.0, false, 1.0f}, {14.25, false, 0.75f}, {14.5, true, 1.0f},
        {19.0, false, 0.5f}, {19.5, false, 0.0f}, {30.0, false, 0.0f},
    };
    for (const Step& s : steps) {
        at(s.time);
        if (s.bMessage)
            viewer.addMessage("again");
        viewer.tick(0.0, 0.0);
        EXPECT_FLOAT_EQ(viewer.alpha, s.alpha) << s.time;
    }
    int before = device->draws;
    viewer.render();
    EXPECT_EQ(device->draws, before) << "faded out";
    // A fade time of zero turns fading off, so alpha returns to 1 and the lines draw again.
    viewer.fadeTime = 0.0;
    viewer.tick(0.0, 0.0);
    EXPECT_EQ(viewer.alpha, 1.0f) << "no fading";
    viewer.render();
    EXPECT_GT(device->draws, before);
}
