/*
 * Wraps one SDL window along with SDL's video and events subsystems. create starts video, trying
 * the offscreen and then the dummy driver when headless and SDL_VIDEODRIVER is unset, and then
 * opens the window, retrying without OpenGL if that fails. pollEvent maps each SDL event onto the
 * shell's few event kinds. The destructor destroys the window, and quits the subsystems only if
 * create had got far enough to start them.
 */
#include "platform/PlatformWindow.h"
#include <SDL.h>
#include <cstdlib>

namespace {

// A null driver name counts as one that shows something, so this returns false for it.
bool showsNothing(const char* driver)
{
    return driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
}

}

PlatformWindow::~PlatformWindow()
{
    if (window)
        SDL_DestroyWindow(window);
    if (bStarted)
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool PlatformWindow::create(const std::string& title, int width, int height, bool headless, std::string& error)
{
    bHeadless = headless;
    // Alt and F10 must reach the game, not a window menu.
    SDL_SetHint(SDL_HINT_WINDOWS_NO_CLOSE_ON_ALT_F4, "0");
    const char* requested = std::getenv("SDL_VIDEODRIVER");
    bool ok = false;
    // A non-empty SDL_VIDEODRIVER always wins, even when headless. Otherwise dummy is tried only
    // if offscreen fails to start.
    if (headless && !(requested && *requested)) {
        for (const char* driver : {"offscreen", "dummy"}) {
            SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
            ok = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
            if (ok)
                break;
        }
    } else {
        ok = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    }
    if (!ok) {
        error = SDL_GetError();
        return false;
    }
    // From here on the destructor quits the subsystems, even when a later step returns false.
    bStarted = true;
    // With no display SDL may settle for a driver that shows nothing; a player
    // who asked for a window must hear why none appears.
    if (!headless && !(requested && *requested) && showsNothing(SDL_GetCurrentVideoDriver())) {
        error = "no display to show a window on (set DISPLAY or WAYLAND_DISPLAY, or start with --headless)";
        return false;
    }
    Uint32 flags = SDL_WINDOW_OPENGL | (headless ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window) {
        // Some drivers offer no GL; the null device needs none.
        window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                  headless ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    }
    if (!window) {
        error = SDL_GetError();
        return false;
    }
    if (!headless)
        SDL_RaiseWindow(window);
    return true;
}

bool PlatformWindow::pollEvent(Event& event)
{
    SDL_Event e;
    if (!SDL_PollEvent(&e))
        return false;
    // Reset first so coordinates from an earlier mouse event never stay on a later, different
    // event.
    event = Event{};
    switch (e.type) {
    case SDL_QUIT:
        event.type = EventType::Close;
        break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
            event.type = EventType::FocusGained;
        else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            event.type = EventType::FocusLost;
        else if (e.window.event == SDL_WINDOWEVENT_CLOSE)
            event.type = EventType::Close;
        else
            event.type = EventType::Other;
        break;
    case SDL_MOUSEBUTTONDOWN:
        // Only the left button becomes MouseDown; the other buttons arrive as Other.
        if (e.button.button == SDL_BUTTON_LEFT) {
            event.type = EventType::MouseDown;
            event.x = static_cast<float>(e.button.x);
            event.y = static_cast<float>(e.button.y);
        } else {
            event.type = EventType::Other;
        }
        break;
    default:
        event.type = EventType::Other;
        break;
    }
    return true;
}

bool PlatformWindow::isForeground() const
{
    // Headless always counts as foreground, even with no window.
    if (bHeadless)
        return true;
    if (!window)
        return false;
    Uint32 flags = SDL_GetWindowFlags(window);
    // Only visibility and minimisation are checked here.
    return (flags & SDL_WINDOW_SHOWN) && !(flags & SDL_WINDOW_MINIMIZED);
}

const char* PlatformWindow::videoDriver() const { return SDL_GetCurrentVideoDriver(); }
