#pragma once
#include <cstdint>
#include <string>

// The input service: keyboard, mouse and game controller polled once per frame
// into the 312 key slots.
class QelInput {
public:
    static constexpr int KEY_SLOTS = 312;
    enum { KEY_F9 = 67, KEY_RSHIFT = 54, KEY_F10 = 68, KEY_F11 = 87 };

    QelInput();
    virtual ~QelInput();
    void poll();
    void resetPointer();
    void setMouseAcquired(bool bAcquired, float x, float y, float z);
    // Held now.
    bool isKeyDown(int slot) const;
    // Down now and up at the previous poll.
    bool wasKeyPressed(int slot) const;
    // Tests press keys without a device.
    void setKeyState(int slot, bool bDown);
    // Mouse buttons 0-3 at this poll and at the previous one.
    bool isMouseButtonDown(int button) const;
    bool wasMouseButtonDown(int button) const;
    // Any mouse button went down at this poll.
    bool isMouseButtonPressed() const;
    // The lowest slot that went down at this poll, else 0.
    int getKeyWithRepeat();
    // Tests press mouse buttons without a device.
    void setMouseButtonState(int button, bool bDown);

    float pointerX = 0.0f, pointerY = 0.0f, pointerZ = 0.0f;
    // Motion of the last poll.
    float pointerDeltaX = 0.0f, pointerDeltaY = 0.0f, pointerDeltaZ = 0.0f;
    // Set every tick from the top context: hand the mouse back to the system
    // when the pointer leaves the screen area.
    bool bReleaseMouseAtEdge = false;
    bool bMouseAcquired = false;
    // Display names of the key slots, filled by the text table.
    std::string keyNames[KEY_SLOTS];

private:
    bool keys[KEY_SLOTS] = {};
    bool previousKeys[KEY_SLOTS] = {};
    bool injected[KEY_SLOTS] = {};
    static constexpr int MOUSE_BUTTONS = 4;
    bool mouseButtons[MOUSE_BUTTONS] = {};
    bool previousMouseButtons[MOUSE_BUTTONS] = {};
    bool injectedMouseButtons[MOUSE_BUTTONS] = {};
};
