#include "engine/QelInput.h"
#include "engine/ErrorManager.h"

QelInput::QelInput() { qelLog("QelInput::QelInput", "Starting..."); }

QelInput::~QelInput() = default;

void QelInput::poll()
{
    for (int i = 0; i < KEY_SLOTS; ++i) {
        previousKeys[i] = keys[i];
        keys[i] = injected[i];
    }
    for (int i = 0; i < MOUSE_BUTTONS; ++i) {
        previousMouseButtons[i] = mouseButtons[i];
        mouseButtons[i] = injectedMouseButtons[i];
    }
}

void QelInput::resetPointer() { pointerX = pointerY = pointerZ = 0.0f; }

void QelInput::setMouseAcquired(bool bAcquired, float x, float y, float z)
{
    bMouseAcquired = bAcquired;
    pointerX = x;
    pointerY = y;
    pointerZ = z;
}

bool QelInput::isKeyDown(int slot) const { return slot >= 0 && slot < KEY_SLOTS && keys[slot]; }

bool QelInput::wasKeyPressed(int slot) const
{
    return slot >= 0 && slot < KEY_SLOTS && keys[slot] && !previousKeys[slot];
}

void QelInput::setKeyState(int slot, bool bDown)
{
    if (slot >= 0 && slot < KEY_SLOTS)
        injected[slot] = bDown;
}

bool QelInput::isMouseButtonDown(int button) const
{
    return button >= 0 && button < MOUSE_BUTTONS && mouseButtons[button];
}

bool QelInput::wasMouseButtonDown(int button) const
{
    return button >= 0 && button < MOUSE_BUTTONS && previousMouseButtons[button];
}

bool QelInput::isMouseButtonPressed() const
{
    for (int i = 0; i < MOUSE_BUTTONS; ++i)
        if (mouseButtons[i] && !previousMouseButtons[i])
            return true;
    return false;
}

int QelInput::getKeyWithRepeat()
{
    for (int i = 1; i < KEY_SLOTS; ++i)
        if (wasKeyPressed(i))
            return i;
    return 0;
}

void QelInput::setMouseButtonState(int button, bool bDown)
{
    if (button >= 0 && button < MOUSE_BUTTONS)
        injectedMouseButtons[button] = bDown;
}
