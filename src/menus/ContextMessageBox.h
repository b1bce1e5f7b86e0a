#pragma once
#include "engine/Context.h"
#include "engine/Vector3.h"
#include <string>

class MenuItemButton;
class TextBox;

// The one modal dialog: a framed box in the middle of the screen with an
// optional title, a wrapped text and up to two buttons, drawn over the screen
// it was opened on. It reports through an int of its opener: -1 while open and
// when closed without a button, 0 for the first button, 1 for the second.
//
// Opening: construct, set the members, build(), then add it to the context
// stack as the top context.
class ContextMessageBox : public Context {
public:
    ContextMessageBox();
    ~ContextMessageBox() override;

    // A box built from these texts (an empty button text: no such button).
    static ContextMessageBox* create(const std::string& title, const std::string& text, const std::string& button1,
                                     const std::string& button2, int* pAnswer);

    // The panel, the labels and the buttons from the members; called once.
    void build();
    void tickContents(double time, double dt) override;
    // Plays the "pop" sound on the first activation only.
    void onEnter(bool bFirstTime) override;
    // The context beneath first, then the box.
    void renderContents() override;

    Vector3 position;
    std::string title;
    // May hold '|' line breaks and colour markup.
    std::string text;
    std::string button1Text;
    std::string button2Text;
    int* pAnswer = nullptr;
    MenuItemButton* pButton1 = nullptr;
    MenuItemButton* pButton2 = nullptr;

private:
    void answer(int value);
    // Adds the text's labels line by line from y downwards; gives the y below them.
    float addTextLabels(const TextBox& box, float y, int lineStep);
    MenuItemButton* addButton(const std::string& caption, float x, float y);
};
