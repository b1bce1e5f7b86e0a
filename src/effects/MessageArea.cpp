/*
 * Lays a message out with a TextBox wrapped to the logical screen width, then walks its lines and
 * coloured runs. Each run becomes either one MessageLetter per symbol with rising delays or a
 * single TextLabel. Both helpers return the x after the run, so the next run continues on the same
 * line. tick removes the area once all its children have gone, if bRemoveWhenEmpty is set.
 */
#include "effects/MessageArea.h"
#include "effects/MessageLetter.h"
#include "engine/Qel.h"
#include "render/ColourMarkup.h"
#include "render/FontQuad.h"
#include "render/QelGraphics.h"
#include "render/TextBox.h"
#include "render/TextLabel.h"
#include "render/TextLine.h"
#include "render/TextSegment.h"

namespace {
constexpr double LINE_STEP = 1.25;
constexpr double LABEL_FADE = 1.0;
// The label's text starts at its position.
constexpr int LABEL_ALIGNMENT = 3;

// Runs in the owner colour are shown white; any other colour is kept.
UColor runColour(UColor colour) { return colour == ColourMarkup::OWNER_COLOUR ? 0xFFFFFFFF : colour; }
}

MessageArea::MessageArea(FontQuad* areaFont, float ax, float ay, float az, bool bLetters, int flags)
    : width(static_cast<float>(qel->pQelGraphics->logicalWidth)), font(areaFont), x(ax), y(ay), z(az),
      bPerLetter(bLetters), alignment(flags)
{
}

void MessageArea::tick(double time, double dt)
{
    QelBase::tick(time, dt);
    if (bRemoveWhenEmpty && !firstChild)
        bRemoved = true;
}

// The message types itself in within one second whatever its length: symbol k
// of n starts at k / n seconds (colour markup and line breaks count too).
void MessageArea::addMessage(const std::string& text, double duration)
{
    // The old letters or labels are deleted before anything else, which is why an empty text
    // leaves the area blank.
    local_deleteChildren();
    if (text.empty())
        return;
    // The line spacing asked for is 1.25 font heights, so a font 20 high gives int(25.0) = 25.
    TextBox box(text, font, static_cast<int>(width), static_cast<int>(font->maxHeight * LINE_STEP));
    double step = 1.0 / FontQuad::countSymbols(text);
    float lineY = y;
    // The lines go downward from lineY. Centring therefore raises the first line by half the
    // block's height and bottom alignment by all of it; a block 100 high centred on y = 0 starts
    // at 50.
    if (alignment & ALIGN_CENTRE_Y)
        lineY += static_cast<float>(box.height / 2);
    if (alignment & ALIGN_BOTTOM)
        lineY += static_cast<float>(box.height);
    // k counts letters across every line and run, so the delays keep rising through the whole
    // message.
    int k = 0;
    for (auto* line = static_cast<TextLine*>(box.firstChild); line; line = static_cast<TextLine*>(line->nextSibling)) {
        float lineX = x;
        // Each line is aligned on its own width, so every line of a centred block is centred on x
        // by itself.
        if (alignment & ALIGN_CENTRE_X)
            lineX -= static_cast<float>(line->width / 2);
        if (alignment & ALIGN_RIGHT)
            lineX -= static_cast<float>(line->width);
        for (auto* run = static_cast<TextSegment*>(line->firstChild); run;
             run = static_cast<TextSegment*>(run->nextSibling)) {
            UColor colour = runColour(run->colour);
            lineX = bPerLetter ? addLetters(run->text, colour, lineX, lineY, duration, k, step)
                               : addLabel(run->text, colour, lineX, lineY, duration, run->width);
        }
        // Each new line goes one line spacing of the box lower.
        lineY -= static_cast<float>(box.lineSpacing);
    }
}

float MessageArea::addLetters(const std::string& run, UColor colour, float lineX, float lineY, double duration,
                              int& k, double step)
{
    for (int position = 0; position < static_cast<int>(run.size()); ++position) {
        int code = FontQuad::nextSymbol(run, position);
        FontQuad::SymbolData* data = font->symbol(code);
        // A symbol without font data still makes a letter with no glyph, and it still takes its
        // delay slot by raising k.
        auto* letter = new MessageLetter(data ? data->pQuad : nullptr, lineX, lineY, z, k * step, duration);
        // The alpha starts at 0; the letter raises its own alpha as it flies in.
        letter->color = colour & 0x00FFFFFF;
        addChild(letter);
        ++k;
        int symbolWidth = 0;
        int symbolHeight = 0;
        font->getSymbolSize(code, symbolWidth, symbolHeight);
        // The advance is the symbol's width plus its extra spacing, and the extra is 0 when the
        // font has no data for the symbol.
        lineX += static_cast<float>(symbolWidth + (data ? data->advanceExtra : 0));
    }
    return lineX;
}

float MessageArea::addLabel(const std::string& run, UColor colour, float lineX, float lineY, double duration,
                            int runWidth)
{
    // The label fades in and out over a second each and removes itself when done. The x advance
    // uses the run width measured by the TextBox.
    auto* label = new TextLabel(lineX, lineY, z, run, font, colour);
    label->duration = duration;
    label->fadeInTime = LABEL_FADE;
    label->fadeOutTime = LABEL_FADE;
    label->alignment = LABEL_ALIGNMENT;
    label->bShadow = false;
    label->bAutoDelete = true;
    addChild(label);
    return lineX + static_cast<float>(runWidth);
}
