#pragma once
#include "engine/KeyCode.h"
#include "engine/RuntimeClassRecord.h"
#include "engine/Vector3.h"
#include "platform/InputBackend.h"
#include <cstdint>
#include <memory>
#include <string>

// The input service: keyboard, mouse and game controller polled once per frame
// into the 312 key slots, a byte each with 0x80 set while the key is down, kept
// beside the slots of the previous poll. It also keeps the mouse pointer in the
// logical screen, decides when the game owns the mouse, repeats held keys for
// menus and text entry, and tells which character a key types.
class QelInput {
public:
    static constexpr int KEY_SLOTS = 312;
    enum { KEY_F9 = DIK_F9, KEY_RSHIFT = DIK_RSHIFT, KEY_F10 = DIK_F10, KEY_F11 = DIK_F11 };
    // modifierState: which of shift, ctrl and alt are held.
    enum { MODIFIER_NONE, MODIFIER_SHIFT, MODIFIER_CTRL, MODIFIER_ALT, MODIFIER_CTRL_ALT, MODIFIER_CTRL_SHIFT,
           MODIFIER_SHIFT_ALT };

    // Reads the configuration and opens the devices of the back end; without one
    // the service reads an idle scripted set of devices.
    explicit QelInput(InputBackend* backend = nullptr);
    virtual ~QelInput();
    QelInput(const QelInput&) = delete;
    QelInput& operator=(const QelInput&) = delete;
    virtual const RuntimeClassRecord* getClass() const;

    // The pointer to the centre of the logical screen, the pointer area to all of it.
    void resetPointer();
    void poll();
    bool isKeyDown(int slot) const;
    // Down now and up at the previous poll.
    bool wasKeyPressed(int slot) const;
    // Up now and down at the previous poll.
    bool wasKeyReleased(int slot) const;
    // The lowest slot that went down at this poll, else 0.
    int getNewKey() const;
    // A newly pressed key, or the held key again each time the repeat timer runs out.
    int getKeyWithRepeat();
    // The character a keyboard slot types with the current shift state, 0 if none.
    char keyToAscii(int slot) const;
    bool isMouseButtonPressed() const;
    // Hands the mouse to the game (at a point of the window, pixels from its top
    // left, unless all three are 0) or back to the system.
    void setMouseAcquired(bool bAcquire, float x, float y, float z);
    // Scripted key presses: the slot reads down at every poll until released,
    // whatever the devices say.
    void setKeyState(int slot, bool bDown);
    // Mouse buttons 0-3 at this poll and at the previous one.
    bool isMouseButtonDown(int button) const;
    bool wasMouseButtonDown(int button) const;
    // Scripted mouse buttons, like setKeyState.
    void setMouseButtonState(int button, bool bDown);
    InputBackend& getBackend() { return *backend; }

    static const RuntimeClassRecord classRecord;

    struct PointerArea {
        float left = 0.0f;
        float bottom = 0.0f;
        float right = 0.0f;
        float top = 0.0f;
    };

    int modifierState = MODIFIER_NONE;
    // Display names of the key slots, filled by the text table.
    std::string keyNames[KEY_SLOTS];
    bool bClipPointer = true;
    PointerArea pointerArea;
    double mouseScale = 1.0;
    // x, y in logical screen units, y growing upwards; z sums the wheel.
    Vector3 pointerPosition;
    float& pointerX = pointerPosition.x;
    float& pointerY = pointerPosition.y;
    float& pointerZ = pointerPosition.z;
    // Motion of the last poll: x, y (positive upwards), wheel.
    Vector3 pointerDelta;
    double repeatRate = 0.1;
    double repeatDelay = 0.25;
    bool bReleaseMouseAtEdge = false;
    bool bSwapMouseButtons = false;
    MouseRecord mouseState;
    MouseRecord prevMouseState;
    JoystickRecord joystickState;
    JoystickRecord prevJoystickState;
    bool bTrackKeyboard = true;
    bool bTrackMouse = true;
    bool bMouseAcquired = true;
    bool bTrackJoystick = true;
    uint8_t keyStates[KEY_SLOTS] = {};
    uint8_t prevKeyStates[KEY_SLOTS] = {};
    double repeatTimer = 0.0;
    int repeatKey = 0;

private:
    void readConfiguration(double& joystickDeadZone);
    void openJoystick(double deadZone);
    void pollKeyboard();
    void pollMouse();
    void pollJoystick();
    void updateModifierState();

    std::unique_ptr<InputBackend> ownBackend;
    InputBackend* backend;
    bool bHasKeyboard = false;
    bool bHasMouse = false;
    bool bHasJoystick = false;
    uint8_t scriptedKeys[KEY_SLOTS] = {};
    uint8_t scriptedMouseButtons[4] = {};
    uint8_t deviceMouseButtons[4] = {};
};
