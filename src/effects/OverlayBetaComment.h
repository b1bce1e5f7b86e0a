#pragma once
#include "effects/ContextOverlay.h"
#include "engine/TypedPointer.h"
#include <string>

class MenuItemButton;
class QelBase;

// The form in which a tester types a comment about the running game: Send
// comment uploads a screenshot of the form over the frozen game, the session
// recording and the installation id to the comment host of the network
// settings, and thanks the player; Cancel closes it.
class OverlayBetaComment : public ContextOverlay {
public:
    static constexpr const char* UPLOAD_PATH = "/krt/betacommentupload.php";
    static constexpr float PANEL_Y = 150.0f;
    static constexpr float PANEL_WIDTH = 700.0f;
    static constexpr float PANEL_HEIGHT = 300.0f;
    static constexpr float BUTTON_X = 150.0f;
    static constexpr float BUTTON_Y = 50.0f;
    // The first line of the comment, and the share of the screen it wraps in.
    static constexpr float TEXT_TOP = 250.0f;
    static constexpr float WRAP_SHARE = 0.75f;
    static constexpr int KEY_BACKSPACE = 8;
    static constexpr int THANKS_LINE = 3;
    static constexpr float THANKS_SECONDS = 2.0f;
    // Larger screenshots or recordings are left out of an upload.
    static constexpr int64_t LARGEST_PART = 64 * 1024 * 1024;

    OverlayBetaComment();
    const RuntimeClassRecord* getClass() const override;
    // Send, Cancel and the typed characters.
    void tickContents(double time, double dt) override;
    // The frozen game, the form, then the mouse pointer.
    void renderContents() override;

    // The comment with a cursor, wrapped into labels under pTextHolder.
    void rebuildText();
    // Saves the screenshot, ends the session recording and sends both with the
    // installation id; nothing is sent while no comment host is set. A file
    // that cannot be read is left out with a log line.
    static void upload();
    // "W%03d.KRT.4.00at" of the campaign wave: the start of the files' names.
    static std::string uploadBaseName(int wave);
    // The characters a comment takes: the blank and 33 to 125 but the grave accent.
    static bool isAllowedCharacter(int c);

    static const RuntimeClassRecord classRecord;

    TypedPointer<QelBase> pTextHolder{this, TypedPointer<QelBase>::HOLDS};
    TypedPointer<MenuItemButton> pSendButton{this, TypedPointer<MenuItemButton>::HOLDS};
    TypedPointer<MenuItemButton> pCancelButton{this, TypedPointer<MenuItemButton>::HOLDS};
    std::string comment;

private:
    void typeCharacter();
};
