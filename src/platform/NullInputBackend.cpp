/*
 * Serves the scripted devices. Reads copy the public script fields (key bytes, mouse counts, stick
 * position and buttons), while the acquire and release calls are counted or recorded for tests.
 * The joystick can be read only between a successful openJoystick, which needs bJoystickAttached,
 * and closeJoystick.
 */
#include "platform/NullInputBackend.h"
#include <algorithm>
#include <cstring>

bool NullInputBackend::readKeyboard(uint8_t state[256])
{
    if (!bKeyboardReadable)
        return false;
    // All 256 key bytes are copied and nothing is cleared, so a key stays down until setKey
    // releases it.
    std::memcpy(state, keyboard, sizeof(keyboard));
    return true;
}

void NullInputBackend::acquireMouse()
{
    ++mouseAcquires;
    // Counted first, then captured through the base class so the next readMouse can deliver
    // counts.
    captureMouse();
}

void NullInputBackend::releaseMouse(int windowX, int windowY)
{
    bMouseCaptured = false;
    releasedAtX = windowX;
    releasedAtY = windowY;
}

bool NullInputBackend::openJoystick(std::string& instanceName, std::string& productName)
{
    if (!bJoystickAttached)
        return false;
    instanceName = "Scripted controller";
    productName = "Null input";
    bJoystickOpen = true;
    return true;
}

bool NullInputBackend::setAxisRange(Axis axis, int minimum, int maximum)
{
    // With bRejectAxisSettings set, the base class is never called, so its stored axis settings
    // stay untouched.
    return !bRejectAxisSettings && InputBackend::setAxisRange(axis, minimum, maximum);
}

bool NullInputBackend::setAxisDeadZone(Axis axis, int deadZone)
{
    return !bRejectAxisSettings && InputBackend::setAxisDeadZone(axis, deadZone);
}

bool NullInputBackend::readJoystick(JoystickRecord& record)
{
    if (!bJoystickOpen)
        return false;
    record = JoystickRecord{};
    // Stick positions pass through the axis settings the engine set, so range and dead zone apply
    // as on a real controller.
    record.x = axisSettings[AXIS_X].report(stickX);
    record.y = axisSettings[AXIS_Y].report(stickY);
    std::copy(std::begin(joystickButtons), std::end(joystickButtons), std::begin(record.buttons));
    return true;
}

void NullInputBackend::setKey(int code, bool bDown)
{
    // Code 0 and codes outside 1 to 255 are ignored; a pressed key has only the high bit set.
    if (code > 0 && code < 256)
        keyboard[code] = bDown ? 0x80 : 0x00;
}

void NullInputBackend::moveMouse(int x, int y, int wheel)
{
    // Adds to the pending counts, so several moves before one read report their sum.
    mouse.x += x;
    mouse.y += y;
    mouse.wheel += wheel;
}
