/*
 * Tests the input service against a scripted null backend inside a running engine. The areas
 * covered are config defaults, start-up logging, key repeat, modifiers, character mapping, the
 * joystick dead zone and buttons, and mouse capture, scaling and release. Each test builds the
 * service through start(), changes the backend's keys, stick or mouse, then calls frame() so
 * poll() reads them; results are checked on the service's public fields and queries. frame()
 * advances the engine timer by hand, so repeat timing depends only on the step lengths passed in.
 * Every test that changes a setting does so before start().
 */
#include "engine/KeyCode.h"
#include "engine/MemoryIniFile.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "platform/NullInputBackend.h"
#include "render/QelGraphics.h"
#include "support/EngineFixture.h"
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <vector>

namespace {
// An input service of its own on scripted devices, inside a running engine.
class QelInputTest : public EngineFixture {
protected:
    // The engine runs with a windowed screen before each test, but the service is not built until
    // start(), so a test can change config and backend first.
    void SetUp() override
    {
        startEngine();
        useWindowedScreen();
    }

    void TearDown() override
    {
        // The service goes first, so it is gone before the engine it was built on is torn down.
        input.reset();
        EngineFixture::TearDown();
    }

    QelInput& start()
    {
        // Takes the backend by address: it is a fixture field that outlives the service, and tests
        // keep changing it after start().
        input = std::make_unique<QelInput>(&devices);
        // Centers the pointer; the mouse test then reads 400,300 on the 800 by 600 pointer area.
        input->resetPointer();
        return *input;
    }

    // One frame of the given length, then the poll.
    void frame(double seconds)
    {
        // previousTime takes the old lastTime before the advance, so the step poll() sees is
        // exactly seconds; the repeat timings checked below rely on that.
        qel->timer.previousTime = qel->timer.lastTime;
        qel->timer.lastTime += seconds;
        input->poll();
    }

    // Writes into the QelInput section of the in-memory user config; the tests that use it call it
    // before start().
    void setConfig(const char* key, const char* value) { qel->pUserConfig->setString("QelInput", key, value); }

    NullInputBackend devices;
    std::unique_ptr<QelInput> input;
};

TEST_F(QelInputTest, MissingKeysAreWrittenWithTheirDefaults)
{
    start();
    std::string text = qel->pUserConfig->toText();
    // Each default must appear as a whole CRLF-ended line, so eight-decimal numbers and Yes/No
    // booleans are part of the check.
    for (const char* line : {"bTrackKeyboard=Yes\r\n", "bTrackMouse=Yes\r\n", "bTrackJoystick=Yes\r\n",
                             "bSwapMouseButtons=No\r\n", "joystickDeadZone=0.20000000\r\n",
                             "repeatRate=0.10000000\r\n", "repeatDelay=0.25000000\r\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
}

TEST_F(QelInputTest, KeysInTheFileWin)
{
    // Values already in the config are kept instead of the defaults.
    setConfig("repeatDelay", "0.5");
    setConfig("repeatRate", "0.2");
    setConfig("bSwapMouseButtons", "Yes");
    QelInput& in = start();
    EXPECT_DOUBLE_EQ(in.repeatDelay, 0.5);
    EXPECT_DOUBLE_EQ(in.repeatRate, 0.2);
    EXPECT_TRUE(in.bSwapMouseButtons);
}

TEST_F(QelInputTest, StartUpLogsTheDevices)
{
    start();
    std::string log = logText();
    size_t at = 0;
    for (const char* line : {"QelInput::QelInput(): Starting...", "QelInput::QelInput(): Grabbing keyboard.",
                             "QelInput::QelInput(): Grabbing mouse.", "QelInput::QelInput(): Did not find any joysticks.",
                             "QelInput::QelInput(): Started."}) {
        // Searching from the previous match makes the order of the log lines part of the check,
        // not only their presence.
        at = log.find(line, at);
        ASSERT_NE(at, std::string::npos) << line;
    }
}

TEST_F(QelInputTest, AHeldKeyRepeatsAfterTheDelayThenAtTheRate)
{
    QelInput& in = start();
    // At 1/64 s a frame, 16 frames make the 0.25 s repeat delay and 64 frames one second.
    const double dt = 1.0 / 64.0;
    devices.setKey(DIK_A, true);
    std::vector<double> reported;
    int pressedPolls = 0;
    for (int i = 0; i < 64; ++i) {
        frame(dt);
        // wasKeyPressed reports only the edge, so over 64 polls with the key held the count must
        // be 1.
        pressedPolls += in.wasKeyPressed(DIK_A);
        // The key is reported on the first poll, again after the delay, then once per repeat
        // interval; i * dt is the time of each report.
        if (in.getKeyWithRepeat() == DIK_A)
            reported.push_back(i * dt);
    }
    EXPECT_EQ(pressedPolls, 1);
    // In one second: 0, 0.25, then roughly every 0.1 s, so at least five reports.
    ASSERT_GE(reported.size(), 5u);
    EXPECT_DOUBLE_EQ(reported[0], 0.0);
    EXPECT_GE(reported[1], 0.25);
    EXPECT_LT(reported[1], 0.25 + dt);
    for (size_t i = 2; i < reported.size(); ++i) {
        EXPECT_GE(reported[i] - reported[i - 1], 0.1) << i;
        // A gap may run up to two frames past 0.1 s, because reports can only come at a poll.
        EXPECT_LT(reported[i] - reported[i - 1], 0.1 + 2 * dt) << i;
    }
    devices.setKey(DIK_A, false);
    for (int i = 0; i < 32; ++i) {
        frame(dt);
        // Once released, no repeat is reported.
        EXPECT_EQ(in.getKeyWithRepeat(), 0);
    }
}

TEST_F(QelInputTest, TwoKeysPressedTogetherReportTheLowerSlot)
{
    QelInput& in = start();
    // W is set before Q, yet Q is reported: with both new on the same poll, the lower key slot
    // wins, not the order of setting.
    devices.setKey(DIK_W, true);
    devices.setKey(DIK_Q, true);
    frame(0.02);
    EXPECT_EQ(in.getNewKey(), DIK_Q);
    EXPECT_EQ(in.getKeyWithRepeat(), DIK_Q);
    frame(0.02);
    // On the next poll neither key is new any more, so getNewKey gives 0.
    EXPECT_EQ(in.getNewKey(), 0);
}

TEST_F(QelInputTest, ModifierCombinations)
{
    struct Case {
        std::initializer_list<int> held;
        int modifier;
    };
    // Left and right keys map to the same modifier; with control and alt held, shift is dropped
    // and the result is CTRL_ALT.
    const Case cases[] = {
        {{},                                  QelInput::MODIFIER_NONE},
        {{DIK_LSHIFT},                        QelInput::MODIFIER_SHIFT},
        {{DIK_RSHIFT},                        QelInput::MODIFIER_SHIFT},
        {{DIK_LCONTROL},                      QelInput::MODIFIER_CTRL},
        {{DIK_RCONTROL},                      QelInput::MODIFIER_CTRL},
        {{DIK_LMENU},                         QelInput::MODIFIER_ALT},
        {{DIK_RMENU},                         QelInput::MODIFIER_ALT},
        {{DIK_LCONTROL, DIK_RMENU},           QelInput::MODIFIER_CTRL_ALT},
        {{DIK_RCONTROL, DIK_LMENU, DIK_LSHIFT}, QelInput::MODIFIER_CTRL_ALT},
        {{DIK_LCONTROL, DIK_RSHIFT},          QelInput::MODIFIER_CTRL_SHIFT},
        {{DIK_LSHIFT, DIK_LMENU},             QelInput::MODIFIER_SHIFT_ALT},
    };
    QelInput& in = start();
    for (const Case& c : cases) {
        // The keyboard is cleared before each case so keys of the previous case are not still
        // held.
        std::fill(std::begin(devices.keyboard), std::end(devices.keyboard), 0);
        for (int key : c.held)
            devices.setKey(key, true);
        frame(0.02);
        EXPECT_EQ(in.modifierState, c.modifier) << c.held.size() << " keys, first " << *c.held.begin();
    }
    // Pins the numeric value of CTRL_ALT.
    EXPECT_EQ(QelInput::MODIFIER_CTRL_ALT, 4);
}

TEST_F(QelInputTest, KeysTypeTheCharactersOfAUsKeyboard)
{
    struct Case {
        int slot;
        char plain;
        char shifted;
    };
    // Numpad, arrow, joystick slots, DIK_NONE and the out-of-range slots 311 and -1 give 0 with or
    // without shift; space, return, backspace and numeric plus are the same either way.
    const Case cases[] = {
        {DIK_A,       'a',  'A'},
        {DIK_Z,       'z',  'Z'},
        {DIK_1,       '1',  '!'},
        {DIK_0,       '0',  ')'},
        {DIK_GRAVE,   '`',  '~'},
        {DIK_SLASH,   '/',  '?'},
        {DIK_SPACE,   ' ',  ' '},
        {DIK_RETURN,  13,   13},
        {DIK_BACK,    8,    8},
        {DIK_ADD,     '+',  '+'},
        {DIK_NUMPAD7, 0,    0},
        {DIK_UP,      0,    0},
        {DIK_DIVIDE,  0,    0},
        {DIK_NONE,    0,    0},
        {DIK_JOYUP,   0,    0},
        {DIK_JOYBUTTON0, 0, 0},
        {311,         0,    0},
        {-1,          0,    0},
    };
    QelInput& in = start();
    frame(0.02);
    for (const Case& c : cases)
        EXPECT_EQ(in.keyToAscii(c.slot), c.plain) << c.slot;
    // Right shift alone selects the shifted column once a poll has seen it.
    devices.setKey(DIK_RSHIFT, true);
    frame(0.02);
    for (const Case& c : cases)
        EXPECT_EQ(in.keyToAscii(c.slot), c.shifted) << c.slot;
}

TEST_F(QelInputTest, JoystickDirectionsOutsideTheDeadZoneAndButtons)
{
    // Set before start() so the service finds a joystick while it enumerates devices.
    devices.bJoystickAttached = true;
    QelInput& in = start();
    EXPECT_NE(logText().find("QelInput::enumerateCallback(): Using joystick: Scripted controller (Null input)"),
              std::string::npos);
    EXPECT_NE(logText().find("QelInput::QelInput(): Grabbing joystick."), std::string::npos);
    struct Case {
        double x, y;
        bool up, down, left, right;
        int32_t axisX, axisY;
    };
    // Axes are rescaled so the dead zone edge reads 0 and full deflection reads plus or minus
    // 1000: with dead zone 0.2, 0.6 gives (0.6 - 0.2) / 0.8 * 1000 = 500 and 0.3 gives 125, while
    // 0.15 and -0.2 stay 0 with no direction. Negative values are up and left.
    const Case cases[] = {
        {-1.0, -1.0,  true,  false, true,  false, -1000, -1000},
        { 1.0,  1.0,  false, true,  false, true,   1000,  1000},
        { 0.15, -0.2, false, false, false, false,     0,     0},
        { 0.6,  0.0,  false, false, false, true,    500,     0},
        { 0.0,  0.3,  false, true,  false, false,     0,   125},
    };
    for (const Case& c : cases) {
        devices.stickX = c.x;
        devices.stickY = c.y;
        frame(0.02);
        EXPECT_EQ(in.isKeyDown(DIK_JOYUP), c.up) << c.x << "," << c.y;
        EXPECT_EQ(in.isKeyDown(DIK_JOYDOWN), c.down) << c.x << "," << c.y;
        EXPECT_EQ(in.isKeyDown(DIK_JOYLEFT), c.left) << c.x << "," << c.y;
        EXPECT_EQ(in.isKeyDown(DIK_JOYRIGHT), c.right) << c.x << "," << c.y;
        EXPECT_EQ(in.joystickState.x, c.axisX) << c.x;
        EXPECT_EQ(in.joystickState.y, c.axisY) << c.y;
    }
    // Button 3's byte at 0x80 shows as key slot DIK_JOYBUTTON0 + 3, newly pressed and returned as
    // the new key.
    devices.joystickButtons[3] = 0x80;
    frame(0.02);
    EXPECT_TRUE(in.wasKeyPressed(DIK_JOYBUTTON0 + 3));
    EXPECT_EQ(in.getNewKey(), DIK_JOYBUTTON0 + 3);
}

TEST_F(QelInputTest, AJoystickRefusingItsSettingsIsRemoved)
{
    struct Case {
        bool bReject;
        const char* deadZone;
    };
    // One case where the backend refuses the axis settings and three dead zones out of range or
    // not a number; each must end with the joystick closed.
    for (const Case c : {Case{true, "0.2"}, Case{false, "1.5"}, Case{false, "-0.5"}, Case{false, "nan"}}) {
        // A fresh backend per case, so nothing from the previous case carries over.
        devices = NullInputBackend{};
        devices.bJoystickAttached = true;
        devices.bRejectAxisSettings = c.bReject;
        setConfig("joystickDeadZone", c.deadZone);
        QelInput& in = start();
        EXPECT_FALSE(devices.bJoystickOpen) << c.deadZone;
        // With the joystick removed, full left and a held button produce no key.
        devices.stickX = -1.0;
        devices.joystickButtons[0] = 0x80;
        frame(0.02);
        EXPECT_FALSE(in.isKeyDown(DIK_JOYLEFT));
        EXPECT_FALSE(in.isKeyDown(DIK_JOYBUTTON0));
    }
    std::string log = logText();
    EXPECT_NE(log.find("QelInput::QelInput(): Error: Can't set range X."), std::string::npos);
    EXPECT_NE(log.find("QelInput::QelInput(): Error: Can't set deadzone Y."), std::string::npos);
    EXPECT_NE(log.find("QelInput::QelInput(): Joystick initialization failed. Removing joystick..."),
              std::string::npos);
}

TEST_F(QelInputTest, WithoutKeyboardTrackingAHeldButtonIsNewAtEveryPoll)
{
    // With keyboard tracking off the held A is never seen, and the held joystick button counts as
    // newly pressed on every poll, not only the first.
    setConfig("bTrackKeyboard", "No");
    devices.bJoystickAttached = true;
    QelInput& in = start();
    devices.setKey(DIK_A, true);
    devices.joystickButtons[0] = 0x80;
    for (int i = 0; i < 3; ++i) {
        frame(0.02);
        EXPECT_FALSE(in.isKeyDown(DIK_A));
        EXPECT_TRUE(in.wasKeyPressed(DIK_JOYBUTTON0)) << i;
    }
}

TEST_F(QelInputTest, TheFirstPollCapturesTheMouseAndMotionMovesThePointer)
{
    QelInput& in = start();
    // Before any poll the pointer sits at the center of the 800 by 600 area.
    EXPECT_FLOAT_EQ(in.pointerPosition.x, 400.0f);
    EXPECT_FLOAT_EQ(in.pointerPosition.y, 300.0f);
    EXPECT_FLOAT_EQ(in.pointerArea.right, 800.0f);
    EXPECT_FLOAT_EQ(in.pointerArea.top, 600.0f);
    frame(0.02);
    // The first poll acquires the mouse, once.
    EXPECT_EQ(devices.mouseAcquires, 1);
    in.mouseScale = 2.0;
    qel->hardwareMouseScaling = 1.5;
    // Motion is multiplied by mouseScale and hardwareMouseScaling, 2 x 1.5 = 3: x 10 gives 30, y
    // 20 gives -60 because y is flipped, and wheel 120 gives 360. The pointer moves from 400,300
    // to 430,240.
    devices.moveMouse(10, 20, 120);
    frame(0.02);
    EXPECT_FLOAT_EQ(in.pointerDelta.x, 30.0f);
    EXPECT_FLOAT_EQ(in.pointerDelta.y, -60.0f);
    EXPECT_FLOAT_EQ(in.pointerDelta.z, 360.0f);
    EXPECT_FLOAT_EQ(in.pointerPosition.x, 430.0f);
    EXPECT_FLOAT_EQ(in.pointerPosition.y, 240.0f);
    EXPECT_FLOAT_EQ(in.pointerZ, 360.0f);
    // The pointer is clamped to the area: x 430 - 3000 stops at 0, and y 240 + 3000 stops at 600.
    devices.moveMouse(-1000, -1000, 0);
    frame(0.02);
    EXPECT_FLOAT_EQ(in.pointerX, 0.0f);
    EXPECT_FLOAT_EQ(in.pointerY, 600.0f);
    EXPECT_TRUE(in.bMouseAcquired);
}

TEST_F(QelInputTest, AFailedMouseReadKeepsTheButtonsButMovesNothing)
{
    QelInput& in = start();
    frame(0.02);
    devices.mouse.buttons[0] = 0x80;
    devices.moveMouse(10, 0, 0);
    frame(0.02);
    EXPECT_FLOAT_EQ(in.pointerX, 410.0f);
    // With capture lost the next read fails: the pointer stays at 410, the delta is zeroed, the
    // last good button byte is kept, and a second acquire is attempted.
    devices.bMouseCaptured = false;
    frame(0.02);
    EXPECT_FLOAT_EQ(in.pointerX, 410.0f);
    EXPECT_FLOAT_EQ(in.pointerDelta.x, 0.0f);
    EXPECT_EQ(in.mouseState.buttons[0], 0x80);
    EXPECT_EQ(devices.mouseAcquires, 2);
}

TEST_F(QelInputTest, SwappedButtonsAndNewlyPressedButtons)
{
    // With swapping on, the backend's button 1 shows as button 0.
    setConfig("bSwapMouseButtons", "Yes");
    QelInput& in = start();
    frame(0.02);
    devices.mouse.buttons[1] = 0x80;
    frame(0.02);
    EXPECT_EQ(in.mouseState.buttons[0], 0x80);
    EXPECT_EQ(in.mouseState.buttons[1], 0x00);
    // True only on the poll where a button became pressed; still held on the next poll, it is
    // false.
    EXPECT_TRUE(in.isMouseButtonPressed());
    frame(0.02);
    EXPECT_FALSE(in.isMouseButtonPressed());
}

TEST_F(QelInputTest, InAWindowThePointerLeavingTheScreenReleasesTheMouse)
{
    QelInput& in = start();
    // Edge release is switched on after start(), and the first frame acquires the mouse.
    in.bReleaseMouseAtEdge = true;
    frame(0.02);
    // 400 + 500 = 900 is past the right edge at 800: in a window the mouse is released at 900,300,
    // and the pointer stays at the clamped 800 with no delta.
    devices.moveMouse(500, 0, 0);
    frame(0.02);
    EXPECT_FALSE(in.bMouseAcquired);
    EXPECT_FALSE(devices.bMouseCaptured);
    EXPECT_EQ(devices.releasedAtX, 900);
    EXPECT_EQ(devices.releasedAtY, 300);
    EXPECT_FLOAT_EQ(in.pointerX, 800.0f);
    EXPECT_FLOAT_EQ(in.pointerDelta.x, 0.0f);
    // Released, the mouse no longer moves the pointer.
    devices.moveMouse(-100, 0, 0);
    frame(0.02);
    EXPECT_FLOAT_EQ(in.pointerX, 800.0f);
}

TEST_F(QelInputTest, InFullScreenThePointerStopsAtTheEdge)
{
    QelInput& in = start();
    in.bReleaseMouseAtEdge = true;
    // The same move in full screen keeps the mouse acquired and only clamps the pointer.
    qel->pQelGraphics->bFullScreen = true;
    frame(0.02);
    devices.moveMouse(500, 0, 0);
    frame(0.02);
    EXPECT_TRUE(in.bMouseAcquired);
    EXPECT_FLOAT_EQ(in.pointerX, 800.0f);
}

TEST_F(QelInputTest, AClickTakesTheMouseBackAndPlacesThePointer)
{
    qel->pQelGraphics->screenWidth = 1600;
    qel->pQelGraphics->screenHeight = 1200;
    QelInput& in = start();
    // On a 1600 by 1200 screen the released mouse is placed at its center, 800,600.
    in.setMouseAcquired(false, 0.0f, 0.0f, 0.0f);
    EXPECT_EQ(devices.releasedAtX, 800);
    EXPECT_EQ(devices.releasedAtY, 600);
    // Acquiring from released takes the click position: 0,0 lands on 0,600 because pointer y is
    // flipped.
    in.setMouseAcquired(true, 0.0f, 0.0f, 0.0f);
    EXPECT_TRUE(devices.bMouseCaptured);
    EXPECT_FLOAT_EQ(in.pointerX, 0.0f);
    EXPECT_FLOAT_EQ(in.pointerY, 600.0f);
    // Already acquired: a click changes nothing.
    in.setMouseAcquired(true, 400.0f, 300.0f, 0.0f);
    EXPECT_FLOAT_EQ(in.pointerX, 0.0f);
    in.setMouseAcquired(false, 0.0f, 0.0f, 0.0f);
    // A click at 401,899 on the 1600 by 1200 screen lands on 200,150.
    in.setMouseAcquired(true, 401.0f, 899.0f, 0.0f);
    EXPECT_FLOAT_EQ(in.pointerX, 200.0f);
    EXPECT_FLOAT_EQ(in.pointerY, 150.0f);
}

TEST_F(QelInputTest, ScriptedKeysReadDownUntilReleased)
{
    QelInput& in = start();
    // An injected key is new on the first poll, then held without being new until it is cleared.
    in.setKeyState(DIK_ESCAPE, true);
    frame(0.02);
    EXPECT_TRUE(in.wasKeyPressed(DIK_ESCAPE));
    frame(0.02);
    EXPECT_TRUE(in.isKeyDown(DIK_ESCAPE));
    EXPECT_FALSE(in.wasKeyPressed(DIK_ESCAPE));
    in.setKeyState(DIK_ESCAPE, false);
    frame(0.02);
    EXPECT_FALSE(in.isKeyDown(DIK_ESCAPE));
}
}
