#pragma once
#include <cstdint>
#include <string>

// What the mouse reported since the previous read: relative counts on x and y
// (y grows downwards), the wheel in counts of 120 per notch, and the four
// buttons (left, right, middle, first extra), 0x80 while held.
struct MouseRecord {
    int32_t x = 0;
    int32_t y = 0;
    int32_t wheel = 0;
    uint8_t buttons[4] = {};
};

// The game controller's state, 80 bytes. Axes are scaled to -1000 ... 1000 with
// the dead zone applied to x and y (y grows downwards); hats are in hundredths
// of a degree clockwise from up, 0xFFFFFFFF when centred; buttons 0x80 while held.
struct JoystickRecord {
    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;
    int32_t rotationX = 0;
    int32_t rotationY = 0;
    int32_t rotationZ = 0;
    int32_t sliders[2] = {};
    uint32_t hats[4] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
    uint8_t buttons[32] = {};
};
static_assert(sizeof(JoystickRecord) == 80);

// The input devices as the engine's input service sees them: a keyboard read as
// 256 bytes indexed by key code, a mouse giving relative counts, and at most one
// game controller. A read fails while the device is not ours (the window is in
// the background, the mouse is not captured); the caller then asks for it again
// with the acquire call and keeps what it read last.
class InputBackend {
public:
    enum Axis { AXIS_X = 0, AXIS_Y = 1 };

    virtual ~InputBackend() = default;
    virtual const char* backendName() const = 0;

    virtual bool openKeyboard() = 0;
    virtual bool readKeyboard(uint8_t state[256]) = 0;
    virtual void acquireKeyboard() = 0;

    virtual bool openMouse() = 0;
    // Counts moved since the previous read, and the buttons held now.
    virtual bool readMouse(MouseRecord& record) = 0;
    // Captures the mouse: the system cursor disappears and motion is relative.
    virtual void acquireMouse() = 0;
    // Gives the cursor back to the system at a point of the window's client area
    // (pixels, y growing downwards).
    virtual void releaseMouse(int windowX, int windowY) = 0;

    // Opens the first attached game controller; false when there is none.
    virtual bool openJoystick(std::string& instanceName, std::string& productName) = 0;
    virtual void closeJoystick() = 0;
    // The range the x or y axis reports; fails unless minimum < maximum.
    virtual bool setAxisRange(Axis axis, int minimum, int maximum);
    // Dead zone of the x or y axis in ten-thousandths of its travel from the
    // centre; fails outside 0 ... 10000.
    virtual bool setAxisDeadZone(Axis axis, int deadZone);
    virtual bool readJoystick(JoystickRecord& record) = 0;
    virtual void acquireJoystick() = 0;

protected:
    // How the x and y axes report: a position of -1 ... 1 reads as the centre
    // inside the dead zone, and the travel beyond it is stretched to the range.
    struct AxisSetting {
        int minimum = -1000;
        int maximum = 1000;
        int deadZone = 0;
        int32_t report(double position) const;
    };
    AxisSetting axisSettings[2];

    // Mouse counts gathered since the last read, and whether the mouse is ours.
    MouseRecord mouse;
    bool bMouseCaptured = false;
    // Hands over the gathered counts; fails while the mouse is not captured.
    bool takeMouse(MouseRecord& record);
    // Captures the mouse from now on, forgetting motion made before.
    void captureMouse();
};
