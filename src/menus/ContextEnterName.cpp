/*
 * Runs the name dialog. Each tick reads at most one new key, edits the name with it and redraws
 * the label with a blinking cursor. OK stays disabled while the trimmed name is empty. A click on
 * OK or Enter creates the profile under the trimmed name, turns hints on and ends the dialog.
 */
#include "menus/ContextEnterName.h"
#include "text/TextIds.h"
#include "app/Global.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "menus/MenuItemButton.h"
#include "menus/ScreenLayout.h"
#include "menus/TitledPanel.h"
#include "render/FontQuad.h"
#include "render/Sound.h"
#include "render/TextLabel.h"
#include <cmath>

namespace {
constexpr float PANEL_WIDTH = 640.0f;
constexpr float PANEL_HEIGHT = 256.0f;
constexpr float NAME_Y = 50.0f;
constexpr float OK_Y = -80.0f;
constexpr int OK_WIDTH = 160;
constexpr int ALIGN_NAME = 0x102;
constexpr UColor WHITE = 0xFFFFFFFFu;
constexpr char BACKSPACE = 8;
constexpr char ENTER = 13;
constexpr float BACKSPACE_PITCH = 2.0f;
// The cursor shows for an eighth of a second in every quarter.
constexpr double CURSOR_RATE = 8.0;
const std::string CURSOR = "_";
}

ContextEnterName::ContextEnterName(bool bEscapeAllowed)
{
    bEscapeCloses = bEscapeAllowed;
    bDeleteWhenDone = true;
    ScreenLayout::sound("pop")->play();
    addChild(new TitledPanel(0.0f, 0.0f, 0.0f, ScreenLayout::text(textid::ENTERYOURNAME), PANEL_WIDTH, PANEL_HEIGHT,
                             true));
    pNameLabel = ScreenLayout::makePlainLabel(0.0f, NAME_Y, "", ScreenLayout::FONT_LARGE, WHITE, ALIGN_NAME);
    addChild(pNameLabel);
    pOkButton = new MenuItemButton(0.0f, OK_Y, 0.0f, ScreenLayout::text(textid::OK), "");
    pOkButton->setWidth(OK_WIDTH);
    pOkButton->bDisabled = true;
    addChild(pOkButton);
}

ContextEnterName::~ContextEnterName() = default;

// 33 to 125 spans the printable ASCII set without the tilde (126); the grave accent is excluded by
// hand, and control codes and 127 fall outside.
bool ContextEnterName::isAllowed(char c) { return c == ' ' || (c >= 33 && c <= 125 && c != '`'); }

std::string ContextEnterName::trimmed(const std::string& text)
{
    static constexpr const char* BLANKS = " \t\r\n";
    size_t first = text.find_first_not_of(BLANKS);
    if (first == std::string::npos)
        return "";
    // Runs from the first to the last non-blank inclusive: for "  ab " first is 2 and last is 3,
    // giving "ab".
    return text.substr(first, text.find_last_not_of(BLANKS) - first + 1);
}

char ContextEnterName::typedCharacter()
{
    QelInput& input = *qel->pQelInput;
    int key = input.getNewKey();
    return key ? input.keyToAscii(key) : 0;
}

void ContextEnterName::edit(char c)
{
    // Backspace on an empty name is silent; otherwise it plays the pop at the higher pitch and
    // drops the last character.
    if (c == BACKSPACE) {
        if (name.empty())
            return;
        ScreenLayout::sound("pop")->playAtFrequency(BACKSPACE_PITCH);
        name.pop_back();
        return;
    }
    // No key, a name already MAX_NAME long or a refused character changes nothing and plays no
    // sound.
    if (c == 0 || name.size() >= MAX_NAME || !isAllowed(c))
        return;
    ScreenLayout::sound("pop")->play();
    name += c;
}

void ContextEnterName::showName()
{
    // The floor steps every 1/8 s and the cursor shows on even steps: at totalTime 0.3 s,
    // floor(2.4) is 2, so it shows.
    bool bCursor = static_cast<long long>(std::floor(totalTime * CURSOR_RATE)) % 2 == 0;
    pNameLabel->text = bCursor ? name + CURSOR : name;
    // Measured with the cursor always, so that the name stands still while it blinks.
    int width = global->fontLarge->measureText(name + CURSOR).width;
    // Moved left by half the width so the text is centred on x = 0.
    pNameLabel->setPosition(static_cast<float>(-(width / 2)), pNameLabel->position.y, pNameLabel->position.z);
}

void ContextEnterName::tickContents(double time, double dt)
{
    ContextPlain::tickContents(time, dt);
    char c = typedCharacter();
    edit(c);
    showName();
    std::string chosen = trimmed(name);
    pOkButton->bDisabled = chosen.empty();
    if (pOkButton->bDisabled)
        return;
    bool bClicked = pOkButton->bHovered && qel->pQelInput->isMouseButtonPressed();
    // Enter only counts once the trimmed name is non-empty, because of the early return above.
    if (!bClicked && c != ENTER)
        return;
    global->profileManager.createProfile(chosen);
    global->settings.bShowHints = 1;
    bDone = true;
}

void ContextEnterName::renderContents()
{
    ScreenLayout::renderScreenBeneath(*this);
    ContextPlain::renderContents();
}
