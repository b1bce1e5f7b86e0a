/*
 * Tests the SDL input path, where SdlInputBackend turns SDL scancodes into the engine's keyboard
 * codes and QelInput reads them each poll. The scancode table is checked both ways: every SDL
 * scancode against the named keys, and then a sample of exact values. The fixture opens a hidden
 * window on SDL's offscreen driver, starts the engine, and wraps the window's handle in a backend
 * that a QelInput then reads from. Each test pushes SDL events, then calls frame(), which drains
 * SDL's queue, advances the engine timer and polls input.
 */
#include "engine/KeyCode.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "platform/PlatformWindow.h"
#include "platform/SdlInputBackend.h"
#include "support/EngineFixture.h"
#include <SDL.h>
#include <cstdlib>
#include "render/QelGraphics.h"
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>

namespace {
// Named keys no SDL scancode stands for.
const std::set<std::string> KEYS_WITHOUT_SCANCODE = {"DIK_AT",  "DIK_COLON",     "DIK_UNDERLINE",
                                                     "DIK_KANJI", "DIK_STOP",    "DIK_AX",
                                                     "DIK_UNLABELED", "DIK_ABNT_C2", "DIK_WAKE"};

// Each named key must be reached by some scancode exactly when it is not listed in
// KEYS_WITHOUT_SCANCODE. Each code that a scancode reaches must also carry a name.
TEST(SdlScancodes, EveryNamedKeyWithAnSdlScancodeIsReachableAndNothingElse)
{
    std::set<int> reached;
    // A scancode that maps to nothing gives 0, so the if skips it and 0 never enters the set.
    for (int s = 0; s < SDL_NUM_SCANCODES; ++s)
        if (int code = SdlInputBackend::keyCodeOfScancode(s))
            reached.insert(code);
    std::set<int> named;
    for (int i = 0; i < NAMED_KEYBOARD_KEYS; ++i) {
        const KeyCodeName& k = KEY_CODE_NAMES[i];
        named.insert(k.code);
        bool bWithout = KEYS_WITHOUT_SCANCODE.count(k.key) != 0;
        // EXPECT_NE on two bools is an exclusive or: a listed key that is reached fails, and so
        // does an unlisted key that is not reached.
        EXPECT_NE(reached.count(k.code) != 0, bWithout) << k.key;
    }
    for (int code : reached)
        EXPECT_TRUE(named.count(code)) << "code " << code << " has no name";
}

TEST(SdlScancodes, ScancodesGiveTheKeyboardCodes)
{
    struct Case {
        int scancode;
        int code;
    };
    // The last four cases check that unmapped scancodes give 0, and so do out-of-range ones such
    // as -1 and SDL_NUM_SCANCODES.
    const Case cases[] = {
        {SDL_SCANCODE_ESCAPE, 1},      {SDL_SCANCODE_A, 0x1E},        {SDL_SCANCODE_GRAVE, 41},
        {SDL_SCANCODE_LSHIFT, 0x2A},   {SDL_SCANCODE_RCTRL, 157},     {SDL_SCANCODE_KP_ENTER, 156},
        {SDL_SCANCODE_RETURN, 28},     {SDL_SCANCODE_UP, 200},        {SDL_SCANCODE_LEFT, 203},
        {SDL_SCANCODE_RIGHT, 205},     {SDL_SCANCODE_DOWN, 208},      {SDL_SCANCODE_PAGEUP, 0xC9},
        {SDL_SCANCODE_PAGEDOWN, 0xD1}, {SDL_SCANCODE_RALT, 0xB8},     {SDL_SCANCODE_KP_DIVIDE, 0xB5},
        {SDL_SCANCODE_PRINTSCREEN, 0xB7}, {SDL_SCANCODE_NONUSBACKSLASH, 0x56}, {SDL_SCANCODE_F11, 0x57},
        {SDL_SCANCODE_UNKNOWN, 0},     {SDL_SCANCODE_F24, 0},         {-1, 0},
        {SDL_NUM_SCANCODES, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SdlInputBackend::keyCodeOfScancode(c.scancode), c.code) << c.scancode;
}

// The input service on SDL's offscreen video driver, fed with pushed events.
class SdlInputTest : public EngineFixture {
protected:
    void SetUp() override
    {
        // The offscreen driver lets the window open where no display exists.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::string error;
        ASSERT_TRUE(window.create("input test", 800, 600, true, error)) << error;
        startEngine();
        useWindowedScreen();
        // QelInput gets a raw pointer to the backend, so the backend must outlive it.
        backend = std::make_unique<SdlInputBackend>(window.handle());
        input = std::make_unique<QelInput>(backend.get());
        input->resetPointer();
    }

    void TearDown() override
    {
        // The input goes first because it still holds the backend's raw pointer.
        input.reset();
        backend.reset();
        EngineFixture::TearDown();
    }

    void push(SDL_Event e)
    {
        // SDL_PushEvent returns 1 only when the event was queued.
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }

    void key(SDL_Scancode scancode, bool bDown)
    {
        SDL_Event e{};
        e.type = bDown ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = bDown ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = scancode;
        push(e);
    }

    // The shell's event pump, then the engine's poll.
    void frame()
    {
        SDL_Event e;
        // Empties the queue the way the shell's pump does before the engine polls.
        while (SDL_PollEvent(&e)) {
        }
        // Each frame advances the clock by 0.02 s, and the previous time becomes the old last
        // time, so a poll sees exactly one frame step.
        qel->timer.previousTime = qel->timer.lastTime;
        qel->timer.lastTime += 0.02;
        input->poll();
    }

    PlatformWindow window;
    std::unique_ptr<SdlInputBackend> backend;
    std::unique_ptr<QelInput> input;
};

TEST_F(SdlInputTest, PushedKeyEventsLandInTheirSlots)
{
    key(SDL_SCANCODE_A, true);
    key(SDL_SCANCODE_RCTRL, true);
    key(SDL_SCANCODE_UP, true);
    frame();
    EXPECT_TRUE(input->wasKeyPressed(DIK_A));
    EXPECT_TRUE(input->isKeyDown(157));
    EXPECT_TRUE(input->isKeyDown(200));
    EXPECT_EQ(input->getNewKey(), DIK_A);
    // Right Ctrl alone is expected to give the Ctrl modifier.
    EXPECT_EQ(input->modifierState, QelInput::MODIFIER_CTRL);
    key(SDL_SCANCODE_A, false);
    key(SDL_SCANCODE_LALT, true);
    key(SDL_SCANCODE_LSHIFT, true);
    frame();
    EXPECT_FALSE(input->isKeyDown(DIK_A));
    EXPECT_TRUE(input->isKeyDown(DIK_UP));
    // Left Shift is held as well, but only Ctrl and Alt are expected in the modifier state.
    EXPECT_EQ(input->modifierState, QelInput::MODIFIER_CTRL_ALT);
    // Shift is down here, so the expected character is the upper-case letter.
    EXPECT_EQ(input->keyToAscii(DIK_A), 'A');
}

TEST_F(SdlInputTest, PushedMouseEventsMoveThePointerAndPressButtons)
{
    frame(); // the first poll captures the mouse
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.xrel = 12;
    motion.motion.yrel = 5;
    push(motion);
    SDL_Event button{};
    button.type = SDL_MOUSEBUTTONDOWN;
    button.button.button = SDL_BUTTON_RIGHT;
    button.button.state = SDL_PRESSED;
    push(button);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 1;
    push(wheel);
    frame();
    // The expected position is 400 + 12 across and 300 - 5 down, so a positive yrel lowers y.
    EXPECT_FLOAT_EQ(input->pointerPosition.x, 412.0f);
    EXPECT_FLOAT_EQ(input->pointerPosition.y, 295.0f);
    // One wheel step is expected to add 120 to z.
    EXPECT_FLOAT_EQ(input->pointerPosition.z, 120.0f);
    // The right button is expected in the second button slot.
    EXPECT_EQ(input->mouseState.buttons[1], 0x80);
    EXPECT_TRUE(input->isMouseButtonPressed());
    // Mouse buttons are not key slots.
    EXPECT_FALSE(input->isKeyDown(DIK_MOUSEBUTTON0 + 1));
    // With no new events, the next frame must clear the delta and the press flag, even though the
    // button was never released.
    frame();
    EXPECT_FLOAT_EQ(input->pointerDelta.x, 0.0f);
    EXPECT_FALSE(input->isMouseButtonPressed());
}

TEST_F(SdlInputTest, MotionWhileReleasedIsNotCounted)
{
    frame();
    // While the mouse is released, the 50-unit motion must not move the pointer.
    input->setMouseAcquired(false, 0.0f, 0.0f, 0.0f);
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.xrel = 50;
    push(motion);
    frame();
    // Acquiring again puts the pointer at the given spot and leaves no delta left over from the
    // ignored motion.
    input->setMouseAcquired(true, 400.0f, 300.0f, 0.0f);
    frame();
    EXPECT_FLOAT_EQ(input->pointerPosition.x, 400.0f);
    EXPECT_FLOAT_EQ(input->pointerDelta.x, 0.0f);
}
}

namespace {
TEST_F(SdlInputTest, TheFirstGameControllerFillsTheJoystickSlots)
{
    // The input is rebuilt only after the virtual pad exists, and the log check right after
    // construction expects the pad to be picked then.
    input.reset();
    // The hidden test window never has the focus that controller input needs.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    SDL_VirtualJoystickDesc pad{};
    pad.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    pad.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    pad.naxes = SDL_CONTROLLER_AXIS_MAX;
    pad.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    pad.name = "Virtual pad";
    int index = SDL_JoystickAttachVirtualEx(&pad);
    ASSERT_GE(index, 0) << SDL_GetError();
    SDL_Joystick* stick = SDL_JoystickOpen(index);
    input = std::make_unique<QelInput>(backend.get());
    EXPECT_NE(logText().find("Using joystick: Virtual pad"), std::string::npos);

    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, -32768);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, 16384);
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_B, 1);
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_DPAD_UP, 1);
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 1);
    frame();
    EXPECT_EQ(input->joystickState.x, -1000);
    // 16384 is half of full scale, and (0.5 - 0.2) / (1 - 0.2) = 0.375, which gives 375 out of
    // 1000; -32768 is full left, which gives -1000.
    EXPECT_EQ(input->joystickState.y, 375); // half way, past a dead zone of 0.2
    EXPECT_TRUE(input->isKeyDown(DIK_JOYLEFT));
    EXPECT_TRUE(input->isKeyDown(DIK_JOYDOWN));
    EXPECT_FALSE(input->isKeyDown(DIK_JOYUP));
    EXPECT_TRUE(input->wasKeyPressed(DIK_JOYBUTTON0 + 1));
    // Up and right held together are expected to give 4500 in the first hat.
    EXPECT_EQ(input->joystickState.hats[0], 4500u);

    // 6000 / 32767 is about 0.18, below the 0.2 dead zone, so x must read 0.
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 6000); // inside the dead zone
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, 0);
    frame();
    EXPECT_EQ(input->joystickState.x, 0);
    for (int slot : {DIK_JOYUP, DIK_JOYDOWN, DIK_JOYLEFT, DIK_JOYRIGHT})
        EXPECT_FALSE(input->isKeyDown(slot)) << slot;

    // The input lets go of the controller before the stick is closed and detached.
    input.reset();
    SDL_JoystickClose(stick);
    SDL_JoystickDetachVirtual(index);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}
}
