/*
 * Tests the engine core: the first start and the config it writes, debug unlocking, static config
 * values and the fatal exits for missing ones, error and assertion texts, mode changes, and how
 * frame() handles a lost device, lost focus, a presentation change and the first timing sample.
 * Each test starts the engine through the fixture and drives it with the null graphics device,
 * null audio and a virtual clock. Results are read from engine fields, the written config or the
 * log. Log checks go through linesOf(), which splits the log into lines without the time column,
 * and find(), which looks for an exact line from a given index.
 */
#include "engine/ContextManager.h"
#include "engine/ErrorManager.h"
#include "engine/Logger.h"
#include "engine/MemoryIniFile.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "engine/TimeKeeper.h"
#include "engine/Utilities.h"
#include "platform/NullAudioBackend.h"
#include "platform/NullGraphicsDevice.h"
#include "platform/VirtualClock.h"
#include "support/EngineFixture.h"
#include <gtest/gtest.h>

namespace {
// Splits on CRLF; a last line without CRLF runs to the end, and pos then jumps past the size,
// ending the loop.
std::vector<std::string> linesOf(const std::string& log)
{
    std::vector<std::string> lines;
    for (size_t pos = 0; pos < log.size();) {
        size_t end = log.find("\r\n", pos);
        if (end == std::string::npos)
            end = log.size();
        std::string line = log.substr(pos, end - pos);
        // Drop the time column.
        lines.push_back(line.substr(line.find('\t') + 1));
        pos = end + 2;
    }
    return lines;
}

// Exact whole-line match, npos when absent. Starting at from lets a search continue after an
// earlier hit, which is how the tests check order.
size_t find(const std::vector<std::string>& lines, const std::string& text, size_t from = 0)
{
    for (size_t i = from; i < lines.size(); ++i)
        if (lines[i] == text)
            return i;
    return std::string::npos;
}

// Records the mode steps every engine object is told about.
class ModeWatcher : public QelBase {
public:
    // Each step is stored as a two-digit number, from then to: 32 means mode 3 to mode 2.
    void onQELmodeChange(int from, int to) override { steps.push_back(from * 10 + to); }
    std::vector<int> steps;
};
}

class QelTest : public EngineFixture {};

TEST_F(QelTest, FirstStartWritesTheDefaultsAndShutsDownInOrder)
{
    startEngine();
    // A first start with no debug code is locked.
    EXPECT_TRUE(qel->bDebugLocked);
    EXPECT_EQ(qel->qelMode, Qel::MODE_OK);
    EXPECT_DOUBLE_EQ(qel->timer.period, 0.001);
    // Set before stopping so that the value written to the file can be checked below.
    qel->defaultLanguage = 0;
    stopEngine();

    MemoryIniFile cfg(temp.userDataFolder() + "KRT.cfg", temp.read(temp.userDataFolder() + "KRT.cfg"));
    EXPECT_EQ(cfg.getString("Qel", "warning"), "Do NOT modify this file unless you are explicitly instructed to do so!");
    EXPECT_EQ(cfg.getString("Qel", "debugLevel"), "0");
    EXPECT_EQ(cfg.getString("Qel", "debugCode"), "1");
    EXPECT_EQ(cfg.getString("Qel", "maxFrameDuration"), "0.50000000");
    EXPECT_EQ(cfg.getString("Qel", "defaultLanguage"), "0");
    EXPECT_EQ(cfg.getString("Qel", "bTickWhilePaused"), "No");

    auto lines = linesOf(logText());
    size_t shutdown = find(lines, "Qel::~Qel(): Initiating shutdown...");
    ASSERT_NE(shutdown, std::string::npos);
    size_t at = shutdown;
    // Each of the fourteen numbered shutdown steps must appear, in order, after the shutdown line.
    for (int step = 1; step <= 14; ++step) {
        at = find(lines, formatString("Qel::~Qel(): %d...", step), at);
        ASSERT_NE(at, std::string::npos) << step;
    }
    // Locked, the clean exit line follows step 14 directly, with no leak list in between.
    EXPECT_EQ(lines[at + 1], "Qel::~Qel(): Done. Clean exit.") << "a locked run has no leak list";
    // With no frames rendered, the frame statistics line is not logged at all.
    EXPECT_EQ(find(lines, "Qel::~Qel(): Rendered 0 frames, avg=0.0ms."), std::string::npos);
}

TEST_F(QelTest, DebugCodeUnlocksAndKeepsTheFileAsRead)
{
    // This debug code unlocks, and debugLevel 3 is used as read.
    temp.write("Halvorn studios/KRT/4.00at/KRT.cfg", "[Qel]\r\ndebugCode=73806\r\ndebugLevel=3\r\n");
    startEngine();
    EXPECT_FALSE(qel->bDebugLocked);
    EXPECT_EQ(qel->debugLevel, 3);
    stopEngine();
    auto lines = linesOf(logText());
    size_t leaks = find(lines, "Qel::~Qel(): Objects still allocated (memory leaks?):");
    ASSERT_NE(leaks, std::string::npos);
    // Unlocked, the leak list comes after step 14 of the shutdown.
    EXPECT_LT(find(lines, "Qel::~Qel(): 14..."), leaks);

    // A code that does not match keeps the engine locked with debugLevel 0 in memory, while the
    // file still holds the 3 it was given.
    temp.write("Halvorn studios/KRT/4.00at/KRT.cfg", "[Qel]\r\ndebugCode=12\r\ndebugLevel=3\r\n");
    startEngine();
    EXPECT_TRUE(qel->bDebugLocked);
    EXPECT_EQ(qel->debugLevel, 0);
    stopEngine();
    MemoryIniFile cfg("x", temp.read(temp.userDataFolder() + "KRT.cfg"));
    EXPECT_EQ(cfg.getString("Qel", "debugLevel"), "3");
}

TEST_F(QelTest, TheAccessCodeIsASettingOfTheStaticFile)
{
    // The static file sets the access code, and a user code equal to it unlocks.
    temp.write("KRT.cfg.static", std::string(STANDARD_STATIC_CONFIG) + "[Qel]\r\ndebugAccessCode=4242\r\n");
    temp.write("Halvorn studios/KRT/4.00at/KRT.cfg", "[Qel]\r\ndebugCode=4242\r\n");
    startEngine();
    EXPECT_FALSE(qel->bDebugLocked);
}

TEST_F(QelTest, StaticValuesAreReadAndSingleLanguageIsClamped)
{
    // singleLanguage 5 is out of range and is clamped to 0.
    temp.write("KRT.cfg.static", "[Language]\nbMultilanguage=Yes\nsingleLanguage=5\n[Edition]\nbHoliday=Yes\n"
                                 "[Graphics]\nditherDepth=16\n[Input]\nhardwareMouseScaling=1.5\n");
    startEngine();
    EXPECT_TRUE(qel->bMultilanguage);
    EXPECT_EQ(qel->singleLanguage, 0);
    EXPECT_TRUE(qel->bHoliday);
    EXPECT_EQ(qel->ditherDepth, 16);
    EXPECT_DOUBLE_EQ(qel->hardwareMouseScaling, 1.5);
}

TEST_F(QelTest, MissingStaticSectionOrFileIsFatal)
{
    // The static file lacks the Edition section, so startup exits with 255 and names the missing
    // key.
    temp.write("KRT.cfg.static", "[Language]\nbMultilanguage=No\nsingleLanguage=0\n");
    EXPECT_EXIT(startEngine(), ::testing::ExitedWithCode(255),
                "Key 'bHoliday' could not be found in section 'Edition'.");
    // Without the static file at all, startup also exits with 255.
    std::remove(temp.file("KRT.cfg.static").c_str());
    bStaticWritten = true;
    EXPECT_EXIT(startEngine(), ::testing::ExitedWithCode(255), "File './KRT.cfg.static' does not exist.");
}

TEST_F(QelTest, FatalErrorLogsCopiesTheLogAndExits)
{
    startEngine();
    EXPECT_EXIT(fatalError("Test::boom", "It broke."), ::testing::ExitedWithCode(255), "It broke.");
    std::string log = logText();
    auto lines = linesOf(log);
    ASSERT_GE(lines.size(), 2u);
    // The line number is taken from the line's own last word, so the check does not depend on
    // where fatalError is called.
    EXPECT_EQ(lines[lines.size() - 2],
              "ErrorManager::error(): Error: It broke.\n Function: Test::boom()\n File: QelTest.cpp\n Line: " +
                  lines[lines.size() - 2].substr(lines[lines.size() - 2].rfind(' ') + 1));
    EXPECT_EQ(lines.back(), "ErrorManager::error(): Forced exit.");
    // The crash log is a byte-for-byte copy of the full log.
    EXPECT_EQ(temp.read(Logger::getCrashLogPath()), log);
}

TEST_F(QelTest, AssertionAndResultTexts)
{
    startEngine();
    // The death-test pattern is a regular expression, hence the escaped parentheses.
    EXPECT_EXIT(qelAssert(1 == 2, "1==2", "Test::check"), ::testing::ExitedWithCode(255),
                "Error: Assertion failed.\n Statement: 1==2\n Function: Test::check\\(\\)\n File: QelTest.cpp");
    EXPECT_EQ(hresult2string(1), "S_OK");
    EXPECT_EQ(hresult2string(DeviceResult::DEVICELOST), "D3DERR_DEVICELOST (0x88760868)");
    EXPECT_EQ(ErrorManager::stripPath("a/b/c.cpp"), "c.cpp");
    EXPECT_EQ(ErrorManager::stripPath("a\\b\\c.cpp"), "c.cpp");
    EXPECT_EQ(ErrorManager::stripPath("c.cpp"), "c.cpp");
}

TEST_F(QelTest, ModeChangesStepThroughAndNotifyEveryObject)
{
    startEngine();
    ModeWatcher watcher;
    // OK to FROZEN steps through PAUSED, 3 to 2 then 2 to 1, and pauses audio.
    qel->changeQELmode(Qel::MODE_FROZEN);
    EXPECT_EQ(watcher.steps, (std::vector<int>{32, 21}));
    EXPECT_TRUE(audio->bPaused);
    // The way back also passes PAUSED, 1 to 2 then 2 to 3, and resumes audio.
    qel->changeQELmode(Qel::MODE_OK);
    EXPECT_EQ(watcher.steps, (std::vector<int>{32, 21, 12, 23}));
    EXPECT_FALSE(audio->bPaused);
    qel->changeQELmode(Qel::MODE_OK);
    EXPECT_EQ(watcher.steps.size(), 4u) << "a request for the current mode takes no step";
    // During shutdown a mode request is logged and ignored, leaving the mode at OK.
    qel->bShutdown = true;
    qel->changeQELmode(Qel::MODE_PAUSED);
    EXPECT_EQ(qel->qelMode, Qel::MODE_OK);
    qel->bShutdown = false;
    auto lines = linesOf(logText());
    EXPECT_NE(find(lines, "Qel::changeQELmode(): Shutdown in progress -- ignoring."), std::string::npos);
    EXPECT_NE(find(lines, "Qel::changeQELmode(): Changing mode from 3 to 2."), std::string::npos);
}

TEST_F(QelTest, LostDeviceFreezesUntilItCanBeReset)
{
    startEngine();
    ContextManager root;
    Context* screen = new Context;
    root.addContext(screen);
    // A lost device freezes the engine on the next frame.
    device->cooperativeLevel = DeviceResult::DEVICELOST;
    qel->frame(&root);
    EXPECT_EQ(qel->qelMode, Qel::MODE_FROZEN);
    qel->frame(&root); // still lost: waits a second, no reset
    EXPECT_EQ(device->resets, 0);
    // Once the device can be reset, a failing reset stays FROZEN and logs the abort; a working one
    // goes to PAUSED, and the next frame to OK.
    device->cooperativeLevel = DeviceResult::DEVICENOTRESET;
    device->bResetFails = true;
    qel->frame(&root);
    EXPECT_EQ(qel->qelMode, Qel::MODE_FROZEN);
    device->bResetFails = false;
    qel->frame(&root);
    EXPECT_EQ(qel->qelMode, Qel::MODE_PAUSED);
    int ticked = qel->frameCount;
    qel->frame(&root);
    EXPECT_EQ(qel->qelMode, Qel::MODE_OK);
    // The frame that switches to OK is not counted; the one after it is.
    EXPECT_EQ(qel->frameCount, ticked) << "the frame that changes the mode ends there";
    qel->frame(&root);
    EXPECT_EQ(qel->frameCount, ticked + 1);

    auto lines = linesOf(logText());
    EXPECT_NE(find(lines, "Qel::frame(): OK dxDevice->TestCooperativeLevel() returned D3DERR_DEVICELOST (0x88760868)."),
              std::string::npos);
    EXPECT_NE(find(lines, "Qel::frame(): FROZEN dxDevice->TestCooperativeLevel() returned D3DERR_DEVICELOST (0x88760868)."),
              std::string::npos);
    EXPECT_NE(find(lines, "Qel::frame(): restorePresentation() failed. Aborting..."), std::string::npos);
}

TEST_F(QelTest, WithoutFocusFramesAreDrawnButNotTicked)
{
    startEngine();
    ContextManager root;
    root.addContext(new Context);
    qel->frame(&root);
    int ticked = qel->frameCount;
    qel->bFocus = false;
    qel->frame(&root); // 3 -> 2
    double engineTime = qel->pTimeKeeper->getTime();
    int presents = device->presents;
    double before = clock->seconds();
    // Unfocused, a frame is still presented but not counted, and it sleeps 0.5 s on the virtual
    // clock.
    qel->frame(&root);
    EXPECT_EQ(qel->frameCount, ticked);
    EXPECT_EQ(device->presents, presents + 1);
    EXPECT_NEAR(clock->seconds() - before, 0.5, 1e-6) << "an unfocused frame sleeps 500 ms";
    // Five seconds pass while paused; on regaining focus they are added to discardedTime, not to
    // engine time.
    clock->advance(5.0);
    qel->bFocus = true;
    qel->frame(&root); // 2 -> 3
    EXPECT_EQ(qel->qelMode, Qel::MODE_OK);
    EXPECT_NEAR(qel->pTimeKeeper->getTime() - engineTime, 0.0, 1e-6) << "paused time is discarded";
    EXPECT_GT(qel->pTimeKeeper->discardedTime, 5.0);
}

TEST_F(QelTest, PresentationChangeFreezesAtTheEndOfTheFrame)
{
    startEngine();
    ContextManager root;
    root.addContext(new Context);
    // The change is handled at the end of the frame, which freezes and clears the flag; the next
    // frame resets the device once and moves to PAUSED.
    qel->bPresentationChanged = true;
    qel->frame(&root);
    EXPECT_EQ(qel->qelMode, Qel::MODE_FROZEN);
    EXPECT_FALSE(qel->bPresentationChanged);
    qel->frame(&root);
    EXPECT_EQ(device->resets, 1);
    EXPECT_EQ(qel->qelMode, Qel::MODE_PAUSED);
}

TEST_F(QelTest, FirstTickedFrameHasEqualRates)
{
    startEngine();
    ContextManager root;
    root.addContext(new Context);
    // Even after a 0.25 s gap, the first counted frame has frameRate equal to unpacedFrameRate.
    clock->advance(0.25);
    qel->frame(&root);
    EXPECT_DOUBLE_EQ(qel->frameRate, qel->unpacedFrameRate);
    EXPECT_EQ(qel->frameCount, 1);
}

TEST_F(QelTest, DebugKeysScaleTheFrameStepOnlyWhenUnlocked)
{
    startEngine();
    // A 0.1 s frame step. While locked F11 changes nothing; unlocked it makes the step 0.5, five
    // times as long, and F10 makes it 0.01, a tenth.
    qel->timer.previousTime = 1.0;
    qel->timer.lastTime = 1.1;
    qel->pQelInput->setKeyState(QelInput::KEY_F11, true);
    qel->pQelInput->poll();
    EXPECT_NEAR(qel->getDelta(), 0.1, 1e-9);
    qel->bDebugLocked = false;
    EXPECT_NEAR(qel->getDelta(), 0.5, 1e-9);
    qel->pQelInput->setKeyState(QelInput::KEY_F11, false);
    qel->pQelInput->setKeyState(QelInput::KEY_F10, true);
    qel->pQelInput->poll();
    EXPECT_NEAR(qel->getDelta(), 0.01, 1e-9);
}
