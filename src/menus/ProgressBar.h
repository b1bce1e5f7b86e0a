#pragma once
#include "engine/QelBase.h"

// A frame image with a bar image cut to a share from 0 to 1: horizontal bars
// grow rightwards from the left end of the frame, vertical ones upwards from
// the bottom.
class ProgressBar : public QelBase {
public:
    // The frame is sub-image frameIndex of the texture (none when negative), the
    // bar sub-image barIndex.
    ProgressBar(QelBase* texture, int frameIndex, int barIndex, bool bVertical);
    ~ProgressBar() override;
    // Clamped to 0 .. 1.
    void setValue(float v);

    QelBase* pTexture;
    int barIndex;
    bool bVertical;
    float value = 0.0f;
};
