#pragma once
#include "platform/InputBackend.h"

// Input devices that a script drives instead of a person: headless runs read an
// idle keyboard and mouse, and tests write key bytes, mouse motion and a game
// controller here and watch the engine read them as it would real devices.
class NullInputBackend : public InputBackend {
public:
    const char* backendName() const override { return "null"; }

    bool openKeyboard() override { return true; }
    bool readKeyboard(uint8_t state[256]) override;
    void acquireKeyboard() override { ++keyboardAcquires; }

    bool openMouse() override { return true; }
    bool readMouse(MouseRecord& record) override { return takeMouse(record); }
    void acquireMouse() override;
    void releaseMouse(int windowX, int windowY) override;

    bool openJoystick(std::string& instanceName, std::string& productName) override;
    void closeJoystick() override { bJoystickOpen = false; }
    bool setAxisRange(Axis axis, int minimum, int maximum) override;
    bool setAxisDeadZone(Axis axis, int deadZone) override;
    bool readJoystick(JoystickRecord& record) override;
    void acquireJoystick() override {}

    // Presses or releases a key of the scripted keyboard.
    void setKey(int code, bool bDown);
    // Moves the scripted mouse by counts, to be reported at the next read.
    void moveMouse(int x, int y, int wheel);

    // The script.
    uint8_t keyboard[256] = {};
    bool bKeyboardReadable = true;
    // Counts wait here until read; buttons as held. Reads fail while not captured.
    using InputBackend::mouse;
    using InputBackend::bMouseCaptured;
    bool bJoystickAttached = false;
    bool bRejectAxisSettings = false;
    // The controller's stick, -1 ... 1 on each axis (y grows downwards), and buttons.
    double stickX = 0.0;
    double stickY = 0.0;
    uint8_t joystickButtons[32] = {};

    // What the engine did with the devices.
    int keyboardAcquires = 0;
    int mouseAcquires = 0;
    bool bJoystickOpen = false;
    int releasedAtX = -1;
    int releasedAtY = -1;
};
