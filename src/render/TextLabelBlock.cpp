/*
 * Lays out a model label's wrapped text with a temporary TextBox, then makes one TextLabel per
 * coloured segment, each placed by its top-left corner. Alignment moves the whole block in y and
 * each line in x, and each following line is placed lineSpacing lower in y. Each label copies the
 * model's timing and flags, and the box itself is used only for its measured texts and widths.
 */
#include "render/TextLabelBlock.h"
#include "render/FontText.h"
#include "render/TextBox.h"
#include "render/TextLabel.h"
#include "render/TextLine.h"
#include "render/TextSegment.h"

namespace {
// The labels of a block are placed by their top-left corner.
constexpr int SEGMENT_ALIGNMENT = 3;

TextLabel* labelFor(const TextLabel& model, const TextSegment& segment, float x, float y)
{
    // Segments carrying the owner-colour marker take the model's own colour.
    UColor colour = segment.colour == ColourMarkup::OWNER_COLOUR ? model.color : segment.colour;
    auto* label = new TextLabel(x, y, model.position.z, segment.text, model.font, colour);
    label->alignment = SEGMENT_ALIGNMENT;
    label->bAutoDelete = model.bAutoDelete;
    label->bShadow = model.bShadow;
    label->delay = model.delay;
    label->duration = model.duration;
    label->fadeInTime = model.fadeInTime;
    label->fadeOutTime = model.fadeOutTime;
    return label;
}
}

TextLabelBlock::TextLabelBlock(TextLabel* model, int width, int lineSpacing, TextOrigin origin)
    : bAutoDelete(model->bAutoDelete)
{
    TextBox box(model->text, model->font, width, lineSpacing, origin);
    float y = model->position.y;
    // Example: a box height of 56 raises the first line by 28 when centred in y, or by 56 when
    // bottom-aligned; box.height/2 is integer division.
    if (model->alignment & FONT_CENTRE_Y)
        y += static_cast<float>(box.height / 2);
    if (model->alignment & FONT_BOTTOM)
        y += static_cast<float>(box.height);
    for (BasicLink* l = box.firstChild; l; l = l->nextSibling) {
        auto* line = static_cast<TextLine*>(l);
        float x = model->position.x;
        if (model->alignment & FONT_CENTRE_X)
            x -= static_cast<float>(line->width / 2);
        if (model->alignment & FONT_RIGHT)
            x -= static_cast<float>(line->width);
        for (BasicLink* s = line->firstChild; s; s = s->nextSibling) {
            auto* segment = static_cast<TextSegment*>(s);
            addChild(labelFor(*model, *segment, x, y));
            x += static_cast<float>(segment->width);
        }
        y -= static_cast<float>(box.lineSpacing);
    }
}

void TextLabelBlock::tick(double time, double dt)
{
    QelBase::tick(time, dt);
    // The labels copy the model's bAutoDelete, so they remove themselves first and the block
    // follows once none are left.
    if (bAutoDelete && !firstChild)
        bRemoved = true;
}
