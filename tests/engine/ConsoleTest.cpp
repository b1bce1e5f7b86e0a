/*
 * Drives the Console through the engine's input one frame at a time. Each frame sets the key
 * states, polls QelInput and ticks the console, which toggles on left Shift plus grave, types one
 * character per newly pressed key, runs the line on Enter and scrolls its printed lines. Commands
 * are also called directly through executeCommand to check their parsing and their effect on qel
 * state. layout is checked for where the prompt and the lines land at a given time and screen
 * height. The debug lock, as it stands when the console is built, decides whether the console can
 * open at all.
 */
#include "engine/Console.h"
#include "engine/KeyCode.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "engine/TimeKeeper.h"
#include "platform/VirtualClock.h"
#include "render/QelGraphics.h"
#include "support/EngineFixture.h"
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>

namespace {
class ConsoleTest : public EngineFixture {
protected:
    void SetUp() override { startEngine(); }

    void TearDown() override
    {
        // The console is reset before the engine fixture tears down, so it is destroyed while the
        // engine it works through still exists.
        console.reset();
        EngineFixture::TearDown();
    }

    Console& makeConsole(bool bDebugLocked)
    {
        // The lock is set before construction because the console reads it then: clearing the lock
        // later does not enable a console built while it was locked.
        qel->bDebugLocked = bDebugLocked;
        console = std::make_unique<Console>();
        return *console;
    }

    // One frame with exactly these keys held.
    void frame(std::initializer_list<int> held)
    {
        // Every slot is cleared first because key states persist between polls; without this, a
        // key from an earlier frame would still be held.
        for (int slot = 0; slot < QelInput::KEY_SLOTS; ++slot)
            qel->pQelInput->setKeyState(slot, false);
        for (int slot : held)
            qel->pQelInput->setKeyState(slot, true);
        qel->pQelInput->poll();
        console->tick(0.0, 0.0);
    }

    // Presses and releases each key in turn.
    void typeKeys(std::initializer_list<int> keys)
    {
        for (int key : keys) {
            frame({key});
            // The empty frame releases the key, since typing reacts only to a key going down and a
            // held key does not repeat.
            frame({});
        }
    }

    void open()
    {
        // Shift must already be down in an earlier frame when grave goes down; the last empty
        // frame releases both so nothing is typed afterwards.
        frame({DIK_LSHIFT});
        frame({DIK_LSHIFT, DIK_GRAVE});
        frame({});
        ASSERT_TRUE(console->bOpen);
    }

    std::unique_ptr<Console> console;
};

TEST_F(ConsoleTest, TheEngineBuildsItsConsole)
{
    ASSERT_NE(qel->pConsole, nullptr);
    EXPECT_STREQ(qel->pConsole->getClass()->name, "Console");
    EXPECT_NE(logText().find("Console::Console(): Starting console..."), std::string::npos);
    EXPECT_FALSE(qel->pConsole->bEnabled) << "the debug lock is closed by default";
}

TEST_F(ConsoleTest, WithTheDebugLockClosedAtStartShiftGraveNeverOpens)
{
    Console& c = makeConsole(true);
    qel->bDebugLocked = false;
    frame({DIK_LSHIFT});
    frame({DIK_LSHIFT, DIK_GRAVE});
    EXPECT_FALSE(c.bOpen);
}

TEST_F(ConsoleTest, LeftShiftAndGraveToggle)
{
    Console& c = makeConsole(false);
    frame({DIK_GRAVE});
    EXPECT_FALSE(c.bOpen) << "grave alone";
    // Right Shift does not count for the toggle; only left Shift does.
    frame({DIK_RSHIFT});
    frame({DIK_RSHIFT, DIK_GRAVE});
    EXPECT_FALSE(c.bOpen) << "right shift";
    frame({DIK_LSHIFT});
    frame({DIK_LSHIFT, DIK_GRAVE});
    EXPECT_TRUE(c.bOpen);
    EXPECT_EQ(c.inputLine, "") << "the toggling frame types nothing";
    frame({DIK_LSHIFT});
    frame({DIK_LSHIFT, DIK_GRAVE});
    EXPECT_FALSE(c.bOpen);
}

TEST_F(ConsoleTest, TypingOneCharacterPerFrame)
{
    Console& c = makeConsole(false);
    open();
    typeKeys({DIK_A, DIK_B});
    frame({DIK_LSHIFT});
    frame({DIK_LSHIFT, DIK_C});
    frame({});
    // W and Q go down in the same frame, and only the one with the lower scan code, Q, is typed.
    frame({DIK_W, DIK_Q});
    EXPECT_EQ(c.inputLine, "abCq") << "two letters in one frame type the lower scan code";
    frame({DIK_W, DIK_Q});
    EXPECT_EQ(c.inputLine, "abCq") << "no key repeat";
    typeKeys({DIK_BACK, DIK_BACK});
    EXPECT_EQ(c.inputLine, "ab");
    // The third backspace acts on an empty line and leaves it empty.
    typeKeys({DIK_BACK, DIK_BACK, DIK_BACK});
    EXPECT_EQ(c.inputLine, "");
}

TEST_F(ConsoleTest, EnterRunsTheTypedCommand)
{
    Console& c = makeConsole(false);
    open();
    typeKeys({DIK_D, DIK_E, DIK_B, DIK_U, DIK_G, DIK_SPACE, DIK_5, DIK_RETURN});
    EXPECT_EQ(qel->debugLevel, 5);
    EXPECT_EQ(c.inputLine, "");
    EXPECT_TRUE(c.lines.empty());
}

TEST_F(ConsoleTest, Commands)
{
    struct Case {
        const char* command;
        int debugLevel;
        const char* printed;
    };
    // debug reads a number right after "debug", with or without spaces, and ignores the rest of
    // the line. Matching is case-sensitive and the line is not trimmed, so a leading space makes
    // the command unknown; the message repeats the line as typed, which gives two spaces after the
    // colon. An empty command prints nothing.
    const Case cases[] = {
        {"debug 2",           2, nullptr},
        {"debug2",            2, nullptr},
        {"debug   2 and more", 2, nullptr},
        {"debug -1",          -1, nullptr},
        {"debugx",            0, "Unknown command: debugx"},
        {"debug",             0, "Unknown command: debug"},
        {" debug 2",          0, "Unknown command:  debug 2"},
        {"DEBUG 2",           0, "Unknown command: DEBUG 2"},
        {"errors",            0, "Unknown command: errors"},
        {"",                  0, nullptr},
    };
    Console& c = makeConsole(false);
    for (const Case& k : cases) {
        // Each case starts from debug level 0, no lines and scrollLine -1, so one case's output
        // cannot leak into the next check.
        qel->debugLevel = 0;
        c.lines.clear();
        c.scrollLine = -1;
        c.executeCommand(k.command);
        EXPECT_EQ(qel->debugLevel, k.debugLevel) << k.command;
        if (k.printed) {
            ASSERT_EQ(c.lines.size(), 1u) << k.command;
            EXPECT_EQ(c.lines[0], k.printed);
        } else {
            EXPECT_TRUE(c.lines.empty()) << k.command;
        }
    }
}

TEST_F(ConsoleTest, FpsSetsTheFramePeriodInSeconds)
{
    Console& c = makeConsole(false);
    // Moving the clock 3 s first lets the later check show that lastTime was set to the current
    // time rather than left at the start.
    clock->advance(3.0);
    c.executeCommand("fps 0.02");
    EXPECT_DOUBLE_EQ(qel->timer.period, 0.02);
    EXPECT_NEAR(qel->timer.lastTime, qel->pTimeKeeper->getTime(), 1e-3);
    EXPECT_GT(qel->timer.lastTime, 2.9);
    // previousTime equal to lastTime means the next frame step is measured from the moment the
    // command ran.
    EXPECT_DOUBLE_EQ(qel->timer.previousTime, qel->timer.lastTime);
}

TEST_F(ConsoleTest, FontCacheAndDebugLock)
{
    Console& c = makeConsole(false);
    open();
    c.executeCommand("fontcache 0");
    EXPECT_FALSE(qel->pQelGraphics->bEnableFontCache);
    // Any nonzero argument enables the cache.
    c.executeCommand("fontcache 7");
    EXPECT_TRUE(qel->pQelGraphics->bEnableFontCache);
    // Setting the debug lock from an open console leaves that console enabled and open.
    c.executeCommand("rel 1");
    EXPECT_TRUE(qel->bDebugLocked);
    EXPECT_TRUE(c.bEnabled);
    EXPECT_TRUE(c.bOpen);
    c.executeCommand("rel 0");
    EXPECT_FALSE(qel->bDebugLocked);
}

TEST_F(ConsoleTest, ErrorAndCrashStopTheProgram)
{
    Console& c = makeConsole(false);
    // EXPECT_EXIT runs each command in a child process; both end the program with exit code 255
    // after printing their message.
    EXPECT_EXIT(c.executeCommand("error"), ::testing::ExitedWithCode(255), "Error requested\\.");
    EXPECT_EXIT(c.executeCommand("crash"), ::testing::ExitedWithCode(255), "Crash requested\\.");
}

TEST_F(ConsoleTest, PrintedLinesGoToTheLog)
{
    Console& c = makeConsole(false);
    c.printf("%s %d", "score", 42);
    ASSERT_EQ(c.lines.size(), 1u);
    EXPECT_EQ(c.lines[0], "score 42");
    // Each printed line also goes to the log with a tab, "> " and CRLF.
    EXPECT_NE(logText().find("\t> score 42\r\n"), std::string::npos);
}

TEST_F(ConsoleTest, AHundredLinesShowTheNewest41)
{
    Console& c = makeConsole(false);
    for (int i = 0; i < 100; ++i)
        c.printf("line %d", i);
    EXPECT_EQ(c.scrollLine, 99);
    auto texts = c.layout(0.0, 600);
    ASSERT_EQ(texts.size(), 42u);
    EXPECT_EQ(texts[0].text, "> _");
    EXPECT_EQ(texts[0].x, 0);
    EXPECT_EQ(texts[0].y, 588);
    EXPECT_EQ(texts[1].text, "line 99");
    EXPECT_EQ(texts[1].x, 8);
    EXPECT_EQ(texts[1].y, 578);
    EXPECT_EQ(texts[41].text, "line 59");
    EXPECT_EQ(texts[41].y, 178);
}

TEST_F(ConsoleTest, TheCursorBlinksEightTimesASecond)
{
    Console& c = makeConsole(false);
    c.inputLine = "fps 100%s";
    // The cursor shows while the time counted in eighths of a second is even: 0.124 × 8 = 0.992
    // gives 0, shown; 0.125 gives 1, hidden; 0.25 gives 2, shown. The "%s" in the input is drawn
    // exactly as typed.
    EXPECT_EQ(c.layout(0.0, 480)[0].text, "> fps 100%s_");
    EXPECT_EQ(c.layout(0.124, 480)[0].text, "> fps 100%s_");
    EXPECT_EQ(c.layout(0.125, 480)[0].text, "> fps 100%s");
    EXPECT_EQ(c.layout(0.25, 480)[0].text, "> fps 100%s_");
    EXPECT_EQ(c.layout(0.0, 480)[0].y, 468);
}

TEST_F(ConsoleTest, ScrollingUpHoldsTheViewUntilBackAtTheNewest)
{
    Console& c = makeConsole(false);
    for (int i = 0; i < 5; ++i)
        c.printf("line %d", i);
    open();
    // With five lines, scrollLine starts at the newest, 4, and each Page Up moves it one line
    // back.
    frame({DIK_PRIOR});
    frame({DIK_PRIOR});
    EXPECT_EQ(c.scrollLine, 2);
    c.printf("line 5");
    // While the view is scrolled up, a new line does not move it.
    EXPECT_EQ(c.scrollLine, 2);
    for (int i = 0; i < 5; ++i)
        frame({DIK_PRIOR});
    EXPECT_EQ(c.scrollLine, 0);
    for (int i = 0; i < 8; ++i)
        frame({DIK_NEXT});
    EXPECT_EQ(c.scrollLine, 5);
    c.printf("line 6");
    EXPECT_EQ(c.scrollLine, 6);
    EXPECT_EQ(c.layout(0.0, 600)[1].text, "line 6");
}

TEST_F(ConsoleTest, AClosedConsoleTakesNoTyping)
{
    Console& c = makeConsole(false);
    typeKeys({DIK_A, DIK_RETURN});
    frame({DIK_PRIOR});
    EXPECT_EQ(c.inputLine, "");
    // A closed console's layout has a single entry.
    EXPECT_TRUE(c.layout(0.0, 600).size() == 1u);
}
}
