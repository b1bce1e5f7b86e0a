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
