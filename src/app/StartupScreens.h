#pragma once

class Context;

// The front-end screens that start-up opens: the menu background, the intro,
// the splash screen and the first-start language choice. The front end
// supplies them by installing its own kind in Global::pStartupScreens; each
// call makes a new context (owned by whoever the caller hands it to), and a
// screen the program does not have yet is null, which start-up then skips.
class StartupScreens {
public:
    virtual ~StartupScreens() = default;
    virtual Context* createMenuBackground() { return nullptr; }
    // The timed intro texts before the main menu.
    virtual Context* createIntro() { return nullptr; }
    // The splash screen with its two logos.
    virtual Context* createSplash() { return nullptr; }
    // Sets the engine's defaultLanguage to the player's choice and closes.
    virtual Context* createLanguageSelection() { return nullptr; }
};
