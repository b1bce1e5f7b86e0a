/*
 * Builds a framed text bubble and shows it for a set time. The constructor picks a frame picture
 * by highlight and tail side, then hides the bubble with an empty text. setText wraps the text in
 * a TextBox, sizes the FrameSkin around it and sets the countdown. tick counts the time down and
 * can flag the bubble for removal. render draws an optional dropped shadow pass of the frame, then
 * the frame, then the text runs line by line, centred on the frame.
 */
#include "player/SpeechBubble.h"
#include "app/Global.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "render/ColourMarkup.h"
#include "render/FontQuad.h"
#include "render/FrameSkin.h"
#include "render/QelGraphics.h"
#include "render/Quad.h"
#include "render/TextBox.h"
#include "render/TextLine.h"
#include "render/TextSegment.h"
#include <algorithm>
#include <cmath>

namespace {
// The frame's borders in the picture: the tail hangs in the deeper bottom one.
constexpr int BORDER_LEFT = 25;
constexpr int BORDER_TOP = 15;
constexpr int BORDER_BOTTOM = 25;
constexpr int BORDER_RIGHT = 15;
constexpr float PADDING = 20.0f;
constexpr float SMALLEST_SIDE = 40.0f;
constexpr double SECONDS_PER_CHARACTER = 0.1;
constexpr double SHORTEST_TIME = 2.5;
constexpr float SHADOW_DROP = 4.0f;
constexpr UColor SHADOW_COLOUR = 0x40000000;
// The frame hangs up and right from the bubble's position.
constexpr int ALIGN_BOTTOM_LEFT = 1;
// The tail takes the bottom of the frame, so the text sits a little higher.
constexpr float TEXT_RAISE = 5.0f;
}

SpeechBubble::SpeechBubble(int side, bool bHighlighted)
    : tailSide(side), font(global->fontSmall), textColor(bHighlighted ? HIGHLIGHT_TEXT_COLOUR : TEXT_COLOUR)
{
    // Two pictures per look, indexed by tail side: highlighted with tailSide 1 gives 2·1+1 = 3,
    // plain with tailSide 0 gives 0.
    int picture = 2 * (bHighlighted ? 1 : 0) + tailSide;
    std::string name = "gui-game-speechBubble:" + std::to_string(picture);
    pFrame = new FrameSkin(static_cast<Quad*>(qel->pResourceManager->find(name, true)));
    pFrame->setBorders(BORDER_LEFT, BORDER_TOP, BORDER_BOTTOM, BORDER_RIGHT);
    setSkin(pFrame);
    // Set after setSkin, so the bubble counts as the owner of the FrameSkin it allocated. pFrame
    // stays a second handle that setText uses for resizing.
    bOwnsSkin = true;
    // Starts hidden: remaining becomes 0 and textBox stays null until a real text arrives.
    setText("", 0.0, 0.0f);
}

SpeechBubble::~SpeechBubble() = default;

// The letters a reader sees: colour fields are no letters, and a letter of
// several UTF-8 bytes is one.
int SpeechBubble::countCharacters(const std::string& text)
{
    // end is passed to split together with the owner colour; its value afterwards is not used
    // here.
    UColor end = ColourMarkup::OWNER_COLOUR;
    int count = 0;
    for (const ColourMarkup::Run& run : ColourMarkup::split(ColourMarkup::clean(text), ColourMarkup::OWNER_COLOUR, end))
        for (char byte : run.text)
            count += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
    return count;
}

void SpeechBubble::setText(const std::string& text, double duration, float width)
{
    if (text.empty()) {
        remaining = 0.0;
        return;
    }
    // With no duration given, 40 characters give 4.0 s, while 10 characters give 1.0 s, which is
    // raised to 2.5 s.
    remaining = duration > 0.0 ? duration
                               : std::max(SHORTEST_TIME, SECONDS_PER_CHARACTER * static_cast<double>(countCharacters(text)));
    if (width <= 0.0f)
        width = static_cast<float>(qel->pQelGraphics->logicalWidth) / 3.0f;
    // Wraps to the width minus padding, so a 640 wide bubble wraps its text at 620.
    textBox = std::make_unique<TextBox>(text, font, static_cast<int>(width - PADDING), -1);
    // A text box 15 high gives 35, which is raised to 40, so a short text still gets a frame big
    // enough for its borders.
    pFrame->setSize(std::max(static_cast<float>(textBox->width) + PADDING, SMALLEST_SIDE),
                    std::max(static_cast<float>(textBox->height) + PADDING, SMALLEST_SIDE));
    pFrame->setAlignment(ALIGN_BOTTOM_LEFT);
    updateVisual();
}

void SpeechBubble::tick(double time, double dt)
{
    QelBase::tick(time, dt);
    // remaining keeps going below zero. With bRemoveWhenDone false, the bubble stays and render
    // keeps it hidden.
    remaining -= dt;
    if (remaining <= 0.0 && bRemoveWhenDone)
        bRemoved = true;
}

void SpeechBubble::render()
{
    if (remaining <= 0.0)
        return;
    // Shadow pass: the frame is drawn once in the shadow colour 4 units lower, without text.
    // Colour and position are restored first, because the real pass and later frames use them.
    if (qel->pQelGraphics->bAllowShadows) {
        Vector3 saved = position;
        UColor savedColour = color;
        color = SHADOW_COLOUR;
        setPosition(saved.x, saved.y - SHADOW_DROP, saved.z);
        Renderable::render();
        color = savedColour;
        setPosition(saved.x, saved.y, saved.z);
    }
    Renderable::render();
    renderText();
}

// The lines keep their reading direction when the frame is mirrored.
void SpeechBubble::renderText()
{
    if (!textBox)
        return;
    // Absolute scales are used so that a frame mirrored by a negative scale still draws its text
    // unflipped.
    float s = std::fabs(scale.y);
    // The first line starts above the centre by half the box height plus the raise. With a height
    // of 40 and s of 1, that is centre.y + 25.
    float lineY = boundsCentre.y + (static_cast<float>(textBox->height) / 2.0f + TEXT_RAISE) * s;
    for (auto* line = static_cast<TextLine*>(textBox->firstChild); line;
         line = static_cast<TextLine*>(line->nextSibling)) {
        float runX = boundsCentre.x - static_cast<float>(line->width) * s / 2.0f;
        for (auto* run = static_cast<TextSegment*>(line->firstChild); run;
             run = static_cast<TextSegment*>(run->nextSibling)) {
            Renderable pen;
            // Runs still tagged with the owner colour take the bubble's own text colour; runs with
            // markup keep theirs.
            pen.color = run->colour == ColourMarkup::OWNER_COLOUR ? textColor : run->colour;
            pen.scale = {std::fabs(scale.x), s, 1.0f};
            pen.setPosition(runX, lineY, boundsCentre.z);
            font->drawText(&pen, 0, run->text);
            runX += static_cast<float>(run->width) * s;
        }
        // Each following line sits lineSpacing lower, scaled like the text.
        lineY -= static_cast<float>(textBox->lineSpacing) * s;
    }
}
