/*
 * Builds a scrolling credits screen. fillCredits lays labels out downward from cursorY as children
 * of pLines. Each frame, tickContents moves every label by velocity, fades it near the top and
 * bottom of the camera's view, and removes it once it is past the top. A heading stacks three
 * labels and a line up to two, at different depths, for a shadowed look.
 */
#include "menus/ContextCredits.h"
#include "app/Global.h"
#include "engine/Qel.h"
#include "render/Camera.h"
#include "render/FontQuad.h"
#include "render/QelGraphics.h"
#include "render/TextLabel.h"
#include "text/Language.h"
#include "text/TextIds.h"
#include <algorithm>
#include <array>

namespace {
// Alignment flags of the fonts.
constexpr int ALIGN_CENTRE = 5;
constexpr int ALIGN_CENTRE_X = 4;
constexpr int ALIGN_START_MIDDLE = 0x12;
// A text id that stands for no text, and one for a single space.
constexpr int BLANK = -1;
// A SPACE on the right makes that side non-empty, so addLineLabel takes the two-column path and
// sets the left text left of the centre instead of centring it.
constexpr int SPACE = -2;

struct CreditLine {
    int left;
    int right;
};
// The lines under the heading, before the list of testers.
constexpr std::array<CreditLine, 10> CREDIT_LINES = {{
    {textid::DRENNICKCAPS, BLANK},
    {BLANK,             BLANK},
    {BLANK,             BLANK},
    {textid::CREDITS1A1,   SPACE},
    {textid::CREDITS1A2,   SPACE},
    {textid::CREDITS1A3,   textid::CREDITS1B},
    {textid::CREDITS2A,    textid::CREDITS2B1},
    {textid::CREDITS3A,    textid::CREDITS3B},
    {textid::CREDITS4A,    textid::CREDITS4B},
    {textid::CREDITS10A,   textid::CREDITS10B00},
}};

struct HeadingLayer {
    float depth;
    UColor colour;
    bool bShadow;
};
// Back to front, each drawn over the one before.
constexpr std::array<HeadingLayer, 3> HEADING_LAYERS = {{
    {10.0f, 0xFFC0C0C0, true},
    { 5.0f, 0xFF808080, true},
    { 0.0f, 0xFFFFFFFF, false},
}};

std::string creditText(int id)
{
    if (id == BLANK)
        return "";
    if (id == SPACE)
        return " ";
    return qel->pLanguage->text(id);
}

int halfScreenHeight() { return qel->pQelGraphics->logicalHeight / 2; }
}

ContextCredits::ContextCredits()
{
    bDeleteWhenDone = true;
    int h = halfScreenHeight();
    // With a logical height of 480, cursorY starts at -208 and the camera moves to y -240, so the
    // first line sits 32 units above the camera's y.
    cursorY = static_cast<float>(32 - h);
    pCamera->position.y = static_cast<float>(-h);
    pCamera->tick(0.0, 0.0);
    pLines = new QelBase;
    addChild(pLines);
}

ContextCredits::~ContextCredits() = default;

TextLabel* ContextCredits::addLabel(float x, float depth, const std::string& text, FontQuad* font, UColor colour,
                                    int alignment, bool bShadow)
{
    auto* label = new TextLabel(x, cursorY, depth, text, font, colour);
    label->alignment = alignment;
    label->bShadow = bShadow;
    pLines->addChild(label);
    return label;
}

// Two columns keep three space widths either side of the centre line.
void ContextCredits::addLineLabel(const std::string& left, const std::string& right, float depth, UColor colour)
{
    FontQuad* font = global->fontMedium;
    if (right.empty()) {
        // With no right text the line is centred; an empty line uses the fully centred alignment.
        addLabel(0.0f, depth, left, font, colour, left.empty() ? ALIGN_CENTRE : ALIGN_CENTRE_X, false);
        return;
    }
    // The left text plus three spaces is measured so that it ends at x 0. Six spaces follow, so
    // the right column starts three space widths past the centre line. For example, a width of 120
    // places the label at x -120.
    auto leftWidth = static_cast<float>(font->measureText(left + "   ").width);
    addLabel(-leftWidth, depth, left + "      " + right, font, colour, ALIGN_START_MIDDLE, false);
}

void ContextCredits::addLine(const std::string& left, const std::string& right)
{
    // The grey copy behind, at depth 5, is added only at detail level 1 or above.
    if (global->settings.detailLevel >= 1)
        addLineLabel(left, right, 5.0f, 0xFF808080);
    addLineLabel(left, right, 0.0f, 0xFFFFFFFF);
    cursorY -= static_cast<float>(global->fontMedium->maxHeight) * LINE_SPACING;
}

void ContextCredits::addHeading(const std::string& text)
{
    for (const HeadingLayer& layer : HEADING_LAYERS)
        addLabel(0.0f, layer.depth, text, global->fontLarge, layer.colour, ALIGN_CENTRE, layer.bShadow);
    cursorY -= static_cast<float>(global->fontLarge->maxHeight) * LINE_SPACING;
}

void ContextCredits::fillCredits()
{
    addHeading(creditText(textid::QUELLIX));
    for (const CreditLine& line : CREDIT_LINES)
        addLine(creditText(line.left), creditText(line.right));
    // The testers' names are read by consecutive ids, each alone in the right column.
    for (int id = textid::CREDITS10B01; id <= textid::CREDITS10B131; ++id)
        addLine("", creditText(id));
}

int ContextCredits::alphaAt(float y, float top, float bottom)
{
    float fraction;
    // There are three bands. Within FADE_BAND below top, alpha falls linearly to 0 at top. From
    // bottom + FULLY_SHOWN upward it is 255. Below that it rises from 0 at bottom + FADE_IN_START.
    // The clamp caps both ends, so any y above top gives 0.
    if (y > top - FADE_BAND)
        fraction = (top - y) / FADE_BAND;
    else if (y >= bottom + FULLY_SHOWN)
        fraction = 1.0f;
    else
        fraction = (y - (bottom + FADE_IN_START)) / FADE_BAND;
    return static_cast<int>(255.0f * std::clamp(fraction, 0.0f, 1.0f));
}

void ContextCredits::tickContents(double time, double dt)
{
    QelBase::tick(time, dt);
    float d = -pCamera->eye.z;
    float a = qel->pQelGraphics->aspectRatio;
    // The visible half height is taken as aspectRatio times the camera distance, measured about
    // the look target.
    float top = pCamera->lookTarget.y + a * d;
    float bottom = pCamera->lookTarget.y - a * d;
    Vector3 step = velocity * static_cast<float>(dt);
    for (BasicLinkIterator it(pLines, 0); !it.bDone; it.next()) {
        auto* label = static_cast<TextLabel*>(it.current);
        label->position = label->position + step;
        label->updateVisual();
        float y = label->position.y;
        int alpha = alphaAt(y, top, bottom);
        // Only the alpha byte is replaced; the colour bits keep their values.
        label->color = (label->color & 0x00FFFFFF) | (static_cast<UColor>(alpha) << 24);
        label->bDontDraw = alpha == 0;
        // A label more than DELETE_MARGIN above the view's top is flagged for removal.
        if (y - DELETE_MARGIN > top)
            label->bRemoved = true;
    }
}
