#include "menus/ProgressBar.h"
#include <algorithm>

ProgressBar::ProgressBar(QelBase* texture, int frameIndex, int barIndexIn, bool bVerticalIn)
    : pTexture(texture), barIndex(barIndexIn), bVertical(bVerticalIn)
{
    setValue(0.0f);
}

ProgressBar::~ProgressBar() = default;

void ProgressBar::setValue(float v) { value = std::clamp(v, 0.0f, 1.0f); }
