#pragma once
#include <string>

class Context;

// The front-end screens that start-up and the context stack open: the menu
// background, the intro, the splash screen, the first-start language choice
// and the message box. The front end supplies them by installing its own kind
// in Global::pFrontEndScreens; each call makes a new context (owned by whoever
// the caller hands it to), and a screen the program does not have is null,
// which the caller then does without.
class FrontEndScreens {
public:
    virtual ~FrontEndScreens() = default;
    virtual Context* createMenuBackground() { return nullptr; }
    // The timed intro texts before the main menu.
    virtual Context* createIntro() { return nullptr; }
    // The splash screen with its two logos.
    virtual Context* createSplash() { return nullptr; }
    // Sets the engine's defaultLanguage to the player's choice and closes.
    virtual Context* createLanguageSelection() { return nullptr; }
    // The texts of the text table given and two buttons; writes -1 to *pAnswer
    // when built and 0 or 1 when a button is chosen (deleted when done). The
    // menus' message box unless a front end has its own.
    virtual Context* createMessageBox(int textId, int firstButtonTextId, int secondButtonTextId, int* pAnswer);
    // A message box with a title, a text ('|' breaks a line) and the one
    // button "OK", for what start-up has to tell the player.
    virtual Context* createNotice(const std::string& title, const std::string& text);
};
