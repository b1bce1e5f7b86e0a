#pragma once
#include "engine/QelBase.h"
#include "render/ColourMarkup.h"

class TextLabel;

// A wrapped, coloured text laid out as one TextLabel per coloured run, each
// with the timing of a model label. With bAutoDelete the block removes itself
// once its last label has gone.
class TextLabelBlock : public QelBase {
public:
    // The model is not shown and stays its creator's. A lineSpacing below 0
    // means the height of the model's font.
    TextLabelBlock(TextLabel* model, int width, int lineSpacing, TextOrigin origin = TextOrigin::PROGRAM);

    void tick(double time, double dt) override;

    bool bAutoDelete = true;
};
