#pragma once
#include "platform/InputBackend.h"

struct SDL_Window;
struct _SDL_GameController;
union SDL_Event;

// Keyboard, mouse and the first game controller on SDL. Key and mouse events are
// watched as SDL posts them, whoever pumps the queue, so the state is current
// after every event pump; keys keep the program's key codes through our own
// table of SDL scancodes. Capturing the mouse is SDL's relative mode.
class SdlInputBackend : public InputBackend {
public:
    // The window receives the cursor when the mouse is released; may be null.
    explicit SdlInputBackend(SDL_Window* window);
    ~SdlInputBackend() override;
    SdlInputBackend(const SdlInputBackend&) = delete;
    SdlInputBackend& operator=(const SdlInputBackend&) = delete;

    const char* backendName() const override { return "SDL"; }

    bool openKeyboard() override;
    bool readKeyboard(uint8_t state[256]) override;
    void acquireKeyboard() override {}

    bool openMouse() override;
    bool readMouse(MouseRecord& record) override { return takeMouse(record); }
    void acquireMouse() override;
    void releaseMouse(int windowX, int windowY) override;

    bool openJoystick(std::string& instanceName, std::string& productName) override;
    void closeJoystick() override;
    bool readJoystick(JoystickRecord& record) override;
    void acquireJoystick() override {}

    // The key code of an SDL scancode; 0 for a key the program has no code for.
    static int keyCodeOfScancode(int scancode);

private:
    static int watchEvent(void* self, SDL_Event* event);
    void handleEvent(const SDL_Event& event);

    SDL_Window* window;
    uint8_t keys[256] = {};
    _SDL_GameController* controller = nullptr;
    bool bControllerSystemStarted = false;
};
