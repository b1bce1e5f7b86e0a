/*
 * Reports errors and warnings: each message is first written to standard error, then shown in a
 * blocking SDL box unless the run is headless or the video driver cannot display one.
 */
#include "platform/MessageBox.h"
#include "platform/LaunchOptions.h"
#include <SDL.h>
#include <cstdio>

namespace MessageBox {
namespace {
void show(Uint32 kind, const std::string& title, const std::string& text)
{
    std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
    if (LaunchOptions::current().bHeadless)
        return;
    const char* driver = SDL_GetCurrentVideoDriver();
    // With no driver, or with the offscreen or dummy driver, there is no screen for a box, so the
    // text on standard error is all that appears.
    if (!driver || SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0)
        return;
    SDL_ShowSimpleMessageBox(kind, title.c_str(), text.c_str(), SDL_GL_GetCurrentWindow());
}
}

void showError(const std::string& title, const std::string& text) { show(SDL_MESSAGEBOX_ERROR, title, text); }

void showWarning(const std::string& title, const std::string& text) { show(SDL_MESSAGEBOX_WARNING, title, text); }
}
