#pragma once
#include <string>

class PlatformWindow;
class LaunchOptions;

// The window shell: turns every idle moment of the event loop into one engine
// frame, forwards focus and clicks, and tears the program down in order.
namespace WMhooks {
bool doFrame();
void windowFocusLost();
void windowFocusGained();
void closeApplication();
// The whole program: "-U3stop" handling, the window, the event loop. Returns the
// process exit code.
int run(const LaunchOptions& options);
}
