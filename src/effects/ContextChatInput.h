#pragma once
#include "engine/Context.h"

class MenuItemTextEntry;

// The one-line chat entry at the bottom of the screen of a network game's
// client. The root object opens it when the chat key is released, ticks and
// draws it over the game, and deletes it once done: Return sends the line as
// the local player's chat message, Escape closes it unsent.
class ContextChatInput : public Context {
public:
    static constexpr int MAX_TYPED = 25;
    static constexpr int KEY_ESCAPE = 1;
    static constexpr int KEY_RETURN = 28;
    static constexpr float PANEL_MARGIN = 100.0f;
    static constexpr float PANEL_HEIGHT = 140.0f;
    static constexpr float ENTRY_X = 75.0f;
    static constexpr float ENTRY_RAISE = 30.0f;

    ContextChatInput();
    ~ContextChatInput() override;
    // The entry takes the typed characters; keys act on release.
    void tickContents(double time, double dt) override;

    char chatText[256] = {};
    MenuItemTextEntry* pEntry = nullptr;
};
