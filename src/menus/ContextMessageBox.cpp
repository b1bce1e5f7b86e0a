/*
 * Builds and runs a modal message box. create copies the texts and calls build, which measures the
 * title and the wrapped text to size a framed panel. build then stacks labels from the top down
 * and places zero, one or two buttons in a row beneath them. Each tick runs the children and turns
 * a button click into an answer written through pAnswer, which also ends the context. Rendering
 * draws the previous sibling context as a layer first, so the box appears over it.
 */
#include "menus/ContextMessageBox.h"
#include "app/Global.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "menus/MenuItemButton.h"
#include "menus/TitledPanel.h"
#include "render/ColourMarkup.h"
#include "render/FontQuad.h"
#include "render/QelGraphics.h"
#include "render/Sound.h"
#include "render/TextBox.h"
#include "render/TextLabel.h"
#include "render/TextLine.h"
#include "render/TextSegment.h"
#include "text/Language.h"
#include "text/TextIds.h"
#include <algorithm>

namespace {
constexpr UColor WHITE = 0xFFFFFFFFu;
constexpr float MIN_WIDTH = 192.0f;
// Equals the span of two 160-wide buttons centred at -85 and +85: 2 × (85 + 80) = 330.
constexpr float MIN_WIDTH_WITH_BUTTONS = 330.0f;
constexpr float BUTTON_ROW = 50.0f;
// Added to both content width and content height for the panel, so 50 on each side.
constexpr float MARGIN = 100.0f;
constexpr float BUTTON_OFFSET = 85.0f;
constexpr int BUTTON_WIDTH = 160;
constexpr int TITLE_ALIGNMENT = 5;
constexpr int LINE_ALIGNMENT = 3;

// The caller owns the returned label until it adds it as a child; the shadow is always off.
TextLabel* plainLabel(float x, float y, float z, const std::string& text, FontQuad* font, UColor colour, int alignment)
{
    auto* label = new TextLabel(x, y, z, text, font, colour);
    label->alignment = alignment;
    label->bShadow = false;
    return label;
}
}

// Because of this default, a box set up by hand without a button1Text still gets one OK button;
// create overwrites it with whatever it is given, even an empty text.
ContextMessageBox::ContextMessageBox() : button1Text(qel->pLanguage->text(textid::OK)) { bDeleteWhenDone = true; }

ContextMessageBox::~ContextMessageBox() = default;

ContextMessageBox* ContextMessageBox::create(const std::string& title, const std::string& text,
                                             const std::string& button1, const std::string& button2, int* pAnswer)
{
    auto* box = new ContextMessageBox;
    box->title = title;
    box->text = text;
    box->button1Text = button1;
    box->button2Text = button2;
    box->pAnswer = pAnswer;
    box->build();
    return box;
}

void ContextMessageBox::build()
{
    // The opener reads -1 from here on until a button click writes 0 or 1.
    if (pAnswer)
        *pAnswer = -1;
    FontQuad& large = *global->fontLarge;
    FontQuad& medium = *global->fontMedium;
    // For example, a medium font 20 high gives a step of 25.
    int lineStep = static_cast<int>(static_cast<float>(medium.maxHeight) * 1.25f);
    // The text wraps at three quarters of the logical screen width; 800 gives 600.
    auto wrapWidth = static_cast<int>(static_cast<float>(qel->pQelGraphics->logicalWidth) * 0.75f);
    TextBox box(text, &medium, wrapWidth, lineStep);

    float width = MIN_WIDTH, height = 0.0f;
    if (!title.empty()) {
        width = std::max(width, static_cast<float>(large.measureText(title).width));
        height = static_cast<float>(large.maxHeight + lineStep);
    }
    width = std::max(width, static_cast<float>(box.width));
    height += static_cast<float>(box.height);
    // Each non-empty text counts as 1, so buttons is 0, 1 or 2.
    int buttons = !button1Text.empty() + !button2Text.empty();
    if (buttons > 0) {
        height += static_cast<float>(lineStep) + BUTTON_ROW;
        width = std::max(width, MIN_WIDTH_WITH_BUTTONS);
    }
    // With two buttons the player has to choose one, or press Escape.
    bAnyKeyCloses = buttons <= 1;
    // This keeps the box at least as wide as it is tall: content 330 wide and 400 high becomes 400
    // by 400.
    width = std::max(width, height);

    // The panel is centred on position, so the content area runs from -height/2 to +height/2
    // around it.
    addChild(new TitledPanel(position.x, position.y, position.z, "", width + MARGIN, height + MARGIN, true));
    // y starts at the top edge of the content and only decreases from here.
    float y = height / 2;
    if (!title.empty()) {
        addChild(plainLabel(position.x, position.y + y, position.z, title, &large, WHITE, TITLE_ALIGNMENT));
        y -= static_cast<float>(large.maxHeight + lineStep);
    }
    y = addTextLabels(box, y, lineStep);
    if (buttons == 0)
        return;
    // Leaves one empty line step between the text and the button row.
    y -= static_cast<float>(lineStep);
    if (!button1Text.empty())
        pButton1 = addButton(button1Text, buttons == 1 ? 0.0f : -BUTTON_OFFSET, y - BUTTON_ROW / 2);
    if (!button2Text.empty())
        pButton2 = addButton(button2Text, BUTTON_OFFSET, y - BUTTON_ROW / 2);
}

// Each line is centred as a whole and keeps its colour runs.
float ContextMessageBox::addTextLabels(const TextBox& box, float y, int lineStep)
{
    for (BasicLink* l = box.firstChild; l; l = l->nextSibling) {
        const auto& line = static_cast<const TextLine&>(*l);
        // The line is centred on position.x: a 200-wide line starts at -100, and each segment
        // starts where the previous one ended.
        int x = -(line.width / 2);
        for (BasicLink* s = line.firstChild; s; s = s->nextSibling) {
            const auto& segment = static_cast<const TextSegment&>(*s);
            // Segments in the owner colour are shown white, and all others keep their own colour.
            UColor colour = segment.colour == ColourMarkup::OWNER_COLOUR ? WHITE : segment.colour;
            // This uses the same medium font the TextBox wrapped with, so the measured widths
            // match the drawn text.
            addChild(plainLabel(position.x + static_cast<float>(x), position.y + y, position.z, segment.text,
                                global->fontMedium, colour, LINE_ALIGNMENT));
            x += segment.width;
        }
        // After the last line, y is one step below it. build uses that value to place the button
        // row.
        y -= static_cast<float>(lineStep);
    }
    return y;
}

MenuItemButton* ContextMessageBox::addButton(const std::string& caption, float x, float y)
{
    auto* button = new MenuItemButton(position.x + x, position.y + y, position.z, caption, "");
    button->setWidth(BUTTON_WIDTH);
    addChild(button);
    return button;
}

// With a null pAnswer, a click only closes the box.
void ContextMessageBox::answer(int value)
{
    if (pAnswer)
        *pAnswer = value;
    bDone = true;
}

void ContextMessageBox::tickContents(double time, double dt)
{
    QelBase::tick(time, dt);
    // Both buttons are checked every tick. If both report a click in the same tick, the second
    // answer overwrites the first and 1 is kept.
    if (pButton1 && pButton1->takeClicked())
        answer(0);
    if (pButton2 && pButton2->takeClicked())
        answer(1);
}

void ContextMessageBox::onEnter(bool bFirstTime)
{
    if (bFirstTime)
        static_cast<Sound*>(qel->pResourceManager->find("pop", true))->playAtFrequency(1.0f);
}

void ContextMessageBox::renderContents()
{
    // With no sibling before this context, nothing is drawn beneath the box.
    if (auto* below = static_cast<Context*>(prevSibling))
        below->renderAsLayer();
    QelBase::render();
}
