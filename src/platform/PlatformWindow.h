#pragma once
#include <string>

struct SDL_Window;

// The program's one window on SDL, and the events the shell reacts to.
class PlatformWindow {
public:
    enum class EventType { None, FocusGained, FocusLost, MouseDown, Close, Other };
    struct Event {
        EventType type = EventType::None;
        float x = 0.0f;
        float y = 0.0f;
    };

    PlatformWindow() = default;
    ~PlatformWindow();
    PlatformWindow(const PlatformWindow&) = delete;
    PlatformWindow& operator=(const PlatformWindow&) = delete;

    // Starts SDL's video (the offscreen or dummy driver when headless) and opens
    // the window. Returns false with a reason when that fails.
    bool create(const std::string& title, int width, int height, bool bHeadless, std::string& error);
    // Takes the next pending event; false when none is pending.
    bool pollEvent(Event& event);
    // The window is shown, not minimised, and has the keyboard (headless: always).
    bool isForeground() const;
    SDL_Window* handle() const { return window; }
    const char* videoDriver() const;

private:
    SDL_Window* window = nullptr;
    bool bHeadless = false;
    bool bStarted = false;
};
