#pragma once
#include "text/TextIds.h"
#include <cstdint>
#include <string>

class Context;
class MenuItemButton;
class MessageViewer;

// What the settings screens share: the text table's texts by id, the title at
// the top, the Back, Cancel, Next and Finish buttons in the bottom corners, and
// the binding of a check box to a flag byte of the settings record.
class SettingsScreenLayout {
public:
    // Front-end texts the settings screens share.
    enum {
        TEXT_OK = textid::OK,
        TEXT_BACK = textid::BACK,
        TEXT_NEXT = textid::NEXT,
        TEXT_CANCEL = textid::CANCEL,
        TEXT_FINISH = textid::FINISH
    };

    static std::string text(int id);
    // The screen's usual set-up: deleted when done, over the menu background.
    static void prepareScreen(Context& screen);
    // The title label, large and white, centred near the top.
    static void addTitle(Context& screen, int textId);
    // A close button of 160 at the bottom left, with an empty hint.
    static MenuItemButton* addCloseButton(Context& screen, int textId);
    // A plain button of 160 at the bottom right, with an empty hint.
    static MenuItemButton* addNextButton(Context& screen, int textId);
    // The ten-line text of a set-up page, centred on the screen.
    static MessageViewer* addPageMessages(Context& screen);
    // Opens a screen on the context stack: done flag cleared, added as the top.
    static void openScreen(Context* screen);
    // A flag byte of the settings record for a check box to flip between 0
    // and 1 as a byte (the record's reader mends any other value).
    static uint8_t* flag(uint8_t& byte);
    // Half the logical screen.
    static float halfWidth();
    static float halfHeight();
};
