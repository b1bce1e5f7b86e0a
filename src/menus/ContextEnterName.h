#pragma once
#include "menus/ContextPlain.h"
#include <string>

class MenuItemButton;
class TextLabel;

// The name entry, a dialog: the name is typed key by key and OK or Enter
// creates a profile with it, which becomes the current one. Opened by the main
// menu while the current profile has no name (then Escape does nothing) and by
// the players screen's Add.
class ContextEnterName : public ContextPlain {
public:
    explicit ContextEnterName(bool bEscapeAllowed);
    ~ContextEnterName() override;
    void tickContents(double time, double dt) override;
    // The screen beneath, then the children.
    void renderContents() override;

    static constexpr size_t MAX_NAME = 15;
    // Whether a typed character may stand in a name: the space and the
    // printable ASCII characters but for the grave accent and the tilde.
    static bool isAllowed(char c);
    // The name without leading and trailing blanks, tabs and line ends.
    static std::string trimmed(const std::string& text);

    std::string name;
    // Owned as children.
    TextLabel* pNameLabel = nullptr;
    MenuItemButton* pOkButton = nullptr;

private:
    // The character of the lowest key that went down in this frame, 0 if none.
    static char typedCharacter();
    void edit(char c);
    void showName();
};
