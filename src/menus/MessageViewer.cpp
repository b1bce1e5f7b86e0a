#include "menus/MessageViewer.h"
#include "app/Global.h"
#include "engine/ErrorManager.h"
#include "engine/OutsideText.h"
#include "engine/Qel.h"
#include "menus/Interpolation.h"
#include "render/ColourMarkup.h"
#include "render/FontQuad.h"
#include "render/QelGraphics.h"
#include "render/TextBox.h"
#include <cmath>

MessageViewer::MessageViewer()
{
    wrapWidth = qel->pQelGraphics->logicalWidth - 10;
    setFont(global ? global->fontMedium : nullptr);
}

MessageViewer::~MessageViewer() = default;

void MessageViewer::setFont(FontQuad* font)
{
    pFont = font;
    lineStep = font ? -static_cast<float>(font->maxHeight) : 0.0f;
}

// Messages often carry text from outside (player names, chat, server
// replies): the log gets it escaped, so that no line break or terminal code in
// it can pass for a line of the log, and colour markup that cannot be read
// shows as plain text. Without a font the lines are broken at '|' only.
void MessageViewer::addMessage(const std::string& message)
{
    qelLog("MessageViewer::addMessage", "> %s", OutsideText::escaped(message, message.size()).c_str());
    std::string text = ColourMarkup::prepare(message, TextOrigin::OUTSIDE);
    FontQuad* font = pFont;
    auto measure = [font](std::string_view piece) {
        return font ? font->measureMarkedText(std::string(piece)).width : 0;
    };
    UColor colour = ColourMarkup::OWNER_COLOUR;
    for (const std::string& line : TextBox::breakLines(text, wrapWidth, measure))
        for (const ColourMarkup::Run& run : ColourMarkup::split(line, colour, colour))
            lines.push_back(run.text);
    while (lines.size() > maxLines)
        lines.pop_front();
    stamp = qel->getTime();
}

void MessageViewer::tick(double, double)
{
    if (fadeTime <= 0.0) {
        alpha = 1.0f;
        return;
    }
    float end = static_cast<float>(stamp) + static_cast<float>(fadeTime);
    alpha = 1.0f - inverseLerpClamped(end - 1.0f, end, static_cast<float>(qel->getTime()));
}

namespace {
UColor halfBright(UColor c)
{
    UColor rgb = ((c >> 1) & 0x007F7F7Fu);
    return (c & 0xFF000000u) | rgb;
}
}

void MessageViewer::render()
{
    if (bHidden || alpha <= 0.0f || !pFont)
        return;
    auto a = static_cast<UColor>(static_cast<float>(color >> 24) * alpha);
    UColor c = (color & 0x00FFFFFFu) | (a << 24);
    float y = position.y;
    if (bGrowUpwards)
        y -= (static_cast<float>(lines.size()) - 1.0f) * lineStep;
    for (size_t i = 0; i < lines.size(); ++i) {
        bool bOlder = i + 1 < lines.size();
        pFont->print(position.x, y, position.z, bDimOlder && bOlder ? halfBright(c) : c, lines[i], alignment);
        y += lineStep;
    }
}
