/*
 * Reads keyboard, mouse and joystick through an InputBackend into per-slot key bytes and a
 * logical-screen pointer, and answers press, repeat and character queries from them. The
 * constructor reads the user configuration first, so the stored flags decide which devices open.
 * poll runs once per frame before the queries: each device it reads saves its previous state
 * first, and scripted keys go on last. Acquiring the mouse ties the pointer to device motion, and
 * releasing it puts the system cursor back where the pointer was.
 */
#include "engine/QelInput.h"
#include "engine/ErrorManager.h"
#include "engine/MemoryIniFile.h"
#include "engine/Qel.h"
#include "platform/GraphicsDevice.h"
#include "platform/NullInputBackend.h"
#include "render/QelGraphics.h"
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

const RuntimeClassRecord QelInput::classRecord = {"QelInput", nullptr, nullptr};

namespace {
constexpr const char* SECTION = "QelInput";

// What the keys type on a US keyboard, without and with shift. Keys of the
// numeric keypad other than its operators, and every extended key, type nothing.
struct TypedKey {
    int code;
    char plain;
    char shifted;
};

// Codes must stay below 256, since buildLayout writes them into 256-entry tables during constant
// evaluation; a code listed twice keeps its last entry.
constexpr TypedKey US_LAYOUT[] = {
    {DIK_ESCAPE,     27,   27},
    {DIK_1,          '1',  '!'},
    {DIK_2,          '2',  '@'},
    {DIK_3,          '3',  '#'},
    {DIK_4,          '4',  '$'},
    {DIK_5,          '5',  '%'},
    {DIK_6,          '6',  '^'},
    {DIK_7,          '7',  '&'},
    {DIK_8,          '8',  '*'},
    {DIK_9,          '9',  '('},
    {DIK_0,          '0',  ')'},
    {DIK_MINUS,      '-',  '_'},
    {DIK_EQUALS,     '=',  '+'},
    {DIK_BACK,       8,    8},
    {DIK_TAB,        9,    9},
    {DIK_Q,          'q',  'Q'},
    {DIK_W,          'w',  'W'},
    {DIK_E,          'e',  'E'},
    {DIK_R,          'r',  'R'},
    {DIK_T,          't',  'T'},
    {DIK_Y,          'y',  'Y'},
    {DIK_U,          'u',  'U'},
    {DIK_I,          'i',  'I'},
    {DIK_O,          'o',  'O'},
    {DIK_P,          'p',  'P'},
    {DIK_LBRACKET,   '[',  '{'},
    {DIK_RBRACKET,   ']',  '}'},
    {DIK_RETURN,     13,   13},
    {DIK_A,          'a',  'A'},
    {DIK_S,          's',  'S'},
    {DIK_D,          'd',  'D'},
    {DIK_F,          'f',  'F'},
    {DIK_G,          'g',  'G'},
    {DIK_H,          'h',  'H'},
    {DIK_J,          'j',  'J'},
    {DIK_K,          'k',  'K'},
    {DIK_L,          'l',  'L'},
    {DIK_SEMICOLON,  ';',  ':'},
    {DIK_APOSTROPHE, '\'', '"'},
    {DIK_GRAVE,      '`',  '~'},
    {DIK_BACKSLASH,  '\\', '|'},
    {DIK_Z,          'z',  'Z'},
    {DIK_X,          'x',  'X'},
    {DIK_C,          'c',  'C'},
    {DIK_V,          'v',  'V'},
    {DIK_B,          'b',  'B'},
    {DIK_N,          'n',  'N'},
    {DIK_M,          'm',  'M'},
    {DIK_COMMA,      ',',  '<'},
    {DIK_PERIOD,     '.',  '>'},
    {DIK_SLASH,      '/',  '?'},
    {DIK_MULTIPLY,   '*',  '*'},
    {DIK_SPACE,      ' ',  ' '},
    {DIK_SUBTRACT,   '-',  '-'},
    {DIK_ADD,        '+',  '+'},
    {DIK_OEM_102,    '\\', '|'},
};

using CharTable = std::array<char, 256>;

// Every code missing from the table stays 0, which keyToAscii returns as no character.
constexpr std::pair<CharTable, CharTable> buildLayout()
{
    CharTable plain{};
    CharTable shifted{};
    for (const TypedKey& k : US_LAYOUT) {
        plain[k.code] = k.plain;
        shifted[k.code] = k.shifted;
    }
    return {plain, shifted};
}

constexpr auto LAYOUT = buildLayout();

// The modifier combination of the held modifier keys.
int modifierOf(bool bShift, bool bCtrl, bool bAlt)
{
    // Ctrl outranks the others and alt outranks a lone shift, so all three held together give
    // MODIFIER_CTRL_ALT and shift is dropped.
    if (bCtrl && bAlt)
        return QelInput::MODIFIER_CTRL_ALT;
    if (bCtrl && bShift)
        return QelInput::MODIFIER_CTRL_SHIFT;
    if (bCtrl)
        return QelInput::MODIFIER_CTRL;
    if (bAlt && bShift)
        return QelInput::MODIFIER_SHIFT_ALT;
    if (bShift)
        return QelInput::MODIFIER_SHIFT;
    if (bAlt)
        return QelInput::MODIFIER_ALT;
    return QelInput::MODIFIER_NONE;
}

// A dead zone as a fraction of the range, in ten-thousandths; -1 (refused by
// every device) for a value that is not a number or out of any range.
int deadZoneUnits(double fraction)
{
    double units = fraction * 10000.0;
    // Written as a negated range test so that NaN fails too, and the upper bound keeps the cast
    // within int. Example: the default 0.2 becomes 2000.
    if (!(units >= -1.0 && units <= 1e6))
        return -1;
    return static_cast<int>(units);
}

void check(bool ok, const char* statement, const char* function)
{
    qelCheckResult(ok ? DeviceResult::OK : DeviceResult::E_FAIL, statement, function);
}
}

QelInput::QelInput(InputBackend* b) : backend(b)
{
    const char* F = "QelInput::QelInput";
    qelLog(F, "Starting...");
    // Without a caller's back end the service owns a null one, so backend is never null
    // afterwards.
    if (!backend) {
        ownBackend = std::make_unique<NullInputBackend>();
        backend = ownBackend.get();
    }
    double joystickDeadZone = 0.2;
    // Runs before any device opens, since the track flags it reads decide which ones open; it may
    // also replace the 0.2 default.
    readConfiguration(joystickDeadZone);
    if (bTrackKeyboard) {
        qelLog(F, "Grabbing keyboard.");
        // A failed open leaves bHasKeyboard false, so poll never reads the keyboard; the mouse
        // below works the same way.
        bHasKeyboard = backend->openKeyboard();
        check(bHasKeyboard, "dxInput->CreateDevice(GUID_SysKeyboard, &keyboardDevice, NULL)", F);
    }
    if (bTrackMouse) {
        qelLog(F, "Grabbing mouse.");
        bHasMouse = backend->openMouse();
        check(bHasMouse, "dxInput->CreateDevice(GUID_SysMouse, &mouseDevice, NULL)", F);
    }
    if (bTrackJoystick)
        openJoystick(joystickDeadZone);
    qelLog(F, "Started.");
}

QelInput::~QelInput()
{
    // The back end gives the mouse back to the system when it goes.
    if (bHasJoystick)
        backend->closeJoystick();
}

const RuntimeClassRecord* QelInput::getClass() const { return &classRecord; }

void QelInput::readConfiguration(double& joystickDeadZone)
{
    MemoryIniFile& cfg = *qel->pUserConfig;
    // A key missing from the section is first written with the member's current value, then the
    // member takes the stored value; example: with no repeatRate key, 0.1 is written and read
    // back.
    auto readBool = [&cfg](const char* key, bool& value) {
        if (!cfg.hasKey(SECTION, key))
            cfg.setBool(SECTION, key, value);
        value = cfg.getBool(SECTION, key);
    };
    auto readDouble = [&cfg](const char* key, double& value) {
        if (!cfg.hasKey(SECTION, key))
            cfg.setDouble(SECTION, key, value);
        value = cfg.getDouble(SECTION, key);
    };
    readBool("bTrackKeyboard", bTrackKeyboard);
    readBool("bTrackMouse", bTrackMouse);
    readBool("bTrackJoystick", bTrackJoystick);
    readBool("bSwapMouseButtons", bSwapMouseButtons);
    readDouble("joystickDeadZone", joystickDeadZone);
    readDouble("repeatRate", repeatRate);
    readDouble("repeatDelay", repeatDelay);
}

void QelInput::openJoystick(double deadZone)
{
    const char* F = "QelInput::QelInput";
    std::string instanceName;
    std::string productName;
    if (!backend->openJoystick(instanceName, productName)) {
        qelLog(F, "Did not find any joysticks.");
        return;
    }
    qelLog("QelInput::enumerateCallback", "Using joystick: %s (%s)", instanceName.c_str(), productName.c_str());
    qelLog(F, "Grabbing joystick.");
    bool ok = true;
    // Logs each failure and clears ok without stopping, so all four settings are tried.
    auto setting = [&ok, F](bool bDone, const char* failure) {
        if (!bDone) {
            qelLog(F, "%s", failure);
            ok = false;
        }
    };
    int units = deadZoneUnits(deadZone);
    setting(backend->setAxisRange(InputBackend::AXIS_X, -1000, 1000), "Error: Can't set range X.");
    setting(backend->setAxisRange(InputBackend::AXIS_Y, -1000, 1000), "Error: Can't set range Y.");
    setting(backend->setAxisDeadZone(InputBackend::AXIS_X, units), "Error: Can't set deadzone X.");
    setting(backend->setAxisDeadZone(InputBackend::AXIS_Y, units), "Error: Can't set deadzone Y.");
    // Any failed setting closes the joystick again, leaving bHasJoystick false so it is never
    // polled.
    if (!ok) {
        qelLog(F, "Joystick initialization failed. Removing joystick...");
        backend->closeJoystick();
        return;
    }
    bHasJoystick = true;
}

void QelInput::resetPointer()
{
    const QelGraphics& g = *qel->pQelGraphics;
    pointerPosition = Vector3{static_cast<float>(g.logicalWidth / 2), static_cast<float>(g.logicalHeight / 2), 0.0f};
    pointerArea = PointerArea{0.0f, 0.0f, static_cast<float>(g.logicalWidth), static_cast<float>(g.logicalHeight)};
}

void QelInput::poll()
{
    // The timer reloads with repeatRate once it has run out, then loses this frame's delta.
    // Example: delay 0.25, rate 0.1 and 0.05 s frames give about 0.2, 0.15, 0.1, 0.05, 0 (a
    // repeat), then 0.05, 0 (a repeat): one repeat every 0.1 s.
    if (repeatTimer <= 0.0)
        repeatTimer = repeatRate;
    repeatTimer -= qel->getDelta();
    if (bTrackKeyboard && bHasKeyboard)
        pollKeyboard();
    if (bTrackMouse && bHasMouse && bMouseAcquired)
        pollMouse();
    if (bTrackJoystick && bHasJoystick)
        pollJoystick();
    // Scripted keys go on last, after every device has written its slots, so a scripted slot reads
    // down whatever the devices said.
    for (int i = 0; i < KEY_SLOTS; ++i)
        keyStates[i] |= scriptedKeys[i];
}

void QelInput::pollKeyboard()
{
    std::copy(std::begin(keyStates), std::end(keyStates), std::begin(prevKeyStates));
    uint8_t state[256];
    // On a failed read the device is reacquired and the slots keep their last values, so held keys
    // neither release nor count as pressed again.
    if (backend->readKeyboard(state))
        std::copy(std::begin(state), std::end(state), std::begin(keyStates));
    else
        backend->acquireKeyboard();
    // Runs before poll lays the scripted keys over the slots, so after a successful read a
    // scripted modifier is not counted here.
    updateModifierState();
}

void QelInput::updateModifierState()
{
    bool bShift = isKeyDown(DIK_LSHIFT) || isKeyDown(DIK_RSHIFT);
    bool bCtrl = isKeyDown(DIK_LCONTROL) || isKeyDown(DIK_RCONTROL);
    bool bAlt = isKeyDown(DIK_LMENU) || isKeyDown(DIK_RMENU);
    modifierState = modifierOf(bShift, bCtrl, bAlt);
}

void QelInput::pollMouse()
{
    prevMouseState = mouseState;
    // Scripted buttons are laid over the device's, never kept in its record.
    std::copy(std::begin(deviceMouseButtons), std::end(deviceMouseButtons), std::begin(mouseState.buttons));
    if (!backend->readMouse(mouseState)) {
        // Nothing new was read: the buttons stay as they were, but the last
        // motion must not move the pointer a second time.
        backend->acquireMouse();
        mouseState.x = mouseState.y = mouseState.wheel = 0;
    } else if (bSwapMouseButtons) {
        std::swap(mouseState.buttons[0], mouseState.buttons[1]);
    }
    std::copy(std::begin(mouseState.buttons), std::end(mouseState.buttons), std::begin(deviceMouseButtons));
    for (int i = 0; i < 4; ++i)
        mouseState.buttons[i] |= scriptedMouseButtons[i];
    float scale = static_cast<float>(mouseScale) * static_cast<float>(qel->hardwareMouseScaling);
    // Example: mouseScale 1 and hardware scaling 2 turn a motion of 5 into a step of 10; y is
    // negated so the pointer's y grows upwards.
    pointerDelta = Vector3{static_cast<float>(mouseState.x) * scale, -static_cast<float>(mouseState.y) * scale,
                           static_cast<float>(mouseState.wheel) * scale};
    pointerPosition.x += pointerDelta.x;
    pointerPosition.y += pointerDelta.y;
    pointerPosition.z += pointerDelta.z;
    const PointerArea& a = pointerArea;
    // Tested before clipping, so a pointer pushed past the area can release the mouse in a window.
    bool bOutside = pointerPosition.x < a.left || pointerPosition.x > a.right || pointerPosition.y < a.bottom ||
                    pointerPosition.y > a.top;
    if (!qel->pQelGraphics->bFullScreen && bReleaseMouseAtEdge && bOutside)
        setMouseAcquired(false, 0.0f, 0.0f, 0.0f);
    if (bClipPointer) {
        // The upper bound never falls below the lower, keeping std::clamp's precondition; an area
        // with right below left pins the pointer to left.
        pointerPosition.x = std::clamp(pointerPosition.x, a.left, std::max(a.left, a.right));
        pointerPosition.y = std::clamp(pointerPosition.y, a.bottom, std::max(a.bottom, a.top));
    }
}

void QelInput::pollJoystick()
{
    prevJoystickState = joystickState;
    if (!backend->readJoystick(joystickState))
        backend->acquireJoystick();
    const JoystickRecord& j = joystickState;
    keyStates[DIK_JOYUP] = j.y < 0 ? 0x80 : 0x00;
    keyStates[DIK_JOYDOWN] = j.y > 0 ? 0x80 : 0x00;
    keyStates[DIK_JOYLEFT] = j.x < 0 ? 0x80 : 0x00;
    keyStates[DIK_JOYRIGHT] = j.x > 0 ? 0x80 : 0x00;
    // Joystick buttons fill consecutive slots from DIK_JOYBUTTON0 and are rewritten at every poll
    // like the direction slots, so scripted keys on them still apply afterwards.
    std::copy(std::begin(j.buttons), std::end(j.buttons), keyStates + DIK_JOYBUTTON0);
}

bool QelInput::isKeyDown(int slot) const { return slot >= 0 && slot < KEY_SLOTS && (keyStates[slot] & 0x80); }

bool QelInput::wasKeyPressed(int slot) const
{
    return isKeyDown(slot) && !(prevKeyStates[slot] & 0x80);
}

bool QelInput::wasKeyReleased(int slot) const
{
    return !isKeyDown(slot) && (prevKeyStates[slot] & 0x80);
}

int QelInput::getNewKey() const
{
    // Scans upwards from slot 0, so of two keys pressed in the same poll the lower slot wins; 0
    // also means none, so a press of slot 0 is not reported.
    for (int slot = 0; slot < KEY_SLOTS; ++slot)
        if (wasKeyPressed(slot))
            return slot;
    return 0;
}

int QelInput::getKeyWithRepeat()
{
    int key = getNewKey();
    if (key != 0) {
        repeatKey = key;
        // A new key restarts the timer with the longer repeatDelay, so the first repeat waits
        // longer than the following ones.
        repeatTimer = repeatDelay;
        return key;
    }
    // Only the latest new key repeats, and only while it stays down; poll reloads the timer after
    // each repeat.
    if (isKeyDown(repeatKey) && repeatTimer <= 0.0)
        return repeatKey;
    return 0;
}

char QelInput::keyToAscii(int slot) const
{
    // Slot 0 and slots from 256 up type nothing, which also keeps the index inside the 256-entry
    // tables.
    if (slot <= 0 || slot >= 256)
        return 0;
    bool bShift = isKeyDown(DIK_LSHIFT) || isKeyDown(DIK_RSHIFT);
    return bShift ? LAYOUT.second[slot] : LAYOUT.first[slot];
}

bool QelInput::isMouseButtonPressed() const
{
    for (int i = 0; i < 4; ++i)
        if ((mouseState.buttons[i] & 0x80) && !(prevMouseState.buttons[i] & 0x80))
            return true;
    return false;
}

void QelInput::setMouseAcquired(bool bAcquire, float x, float y, float z)
{
    if (!bHasMouse || bAcquire == bMouseAcquired)
        return;
    const QelGraphics& g = *qel->pQelGraphics;
    bMouseAcquired = bAcquire;
    pointerDelta = Vector3{};
    if (bAcquire) {
        backend->acquireMouse();
        // The pointer jumps to the clicked point of the window.
        if (g.screenWidth > 0 && g.screenHeight > 0) {
            // Window pixels become logical units with y flipped; the guard avoids dividing by a
            // zero size. Example: 800x600 window, 640x480 logical screen, click at (400, 150): x =
            // 320, y = trunc(0.8 * 450) = 360.
            pointerPosition.x = std::trunc(x * g.logicalWidth / g.screenWidth);
            pointerPosition.y = std::trunc(static_cast<float>(g.logicalHeight) / g.screenHeight * (g.screenHeight - y));
            pointerPosition.z = 0.0f;
        }
        return;
    }
    // The system cursor reappears where the pointer was.
    float px = static_cast<float>(g.screenWidth) / g.logicalWidth * pointerPosition.x;
    // The reverse mapping: pointer (320, 360) from the example above returns the cursor to pixel
    // (400, 600 - 480 = 150).
    float py = static_cast<float>(g.screenHeight) / g.logicalHeight * pointerPosition.y;
    // Clamping to plus or minus a million keeps the int conversion in range for an extreme pointer
    // position.
    backend->releaseMouse(static_cast<int>(std::clamp(px, -1e6f, 1e6f)),
                          static_cast<int>(std::clamp(g.screenHeight - py, -1e6f, 1e6f)));
}

void QelInput::setKeyState(int slot, bool bDown)
{
    // The scripted slot persists until set again, and poll lays it over the device slots each
    // frame; out-of-range slots are ignored.
    if (slot >= 0 && slot < KEY_SLOTS)
        scriptedKeys[slot] = bDown ? 0x80 : 0x00;
}

bool QelInput::isMouseButtonDown(int button) const
{
    return button >= 0 && button < 4 && (mouseState.buttons[button] & 0x80);
}

bool QelInput::wasMouseButtonDown(int button) const
{
    return button >= 0 && button < 4 && (prevMouseState.buttons[button] & 0x80);
}

void QelInput::setMouseButtonState(int button, bool bDown)
{
    if (button >= 0 && button < 4)
        scriptedMouseButtons[button] = bDown ? 0x80 : 0x00;
}
