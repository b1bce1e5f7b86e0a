#include "render/FadeTimeline.h"
#include <algorithm>

// Limited to 0..255, so that a time a little past the end gives 0 and not a
// wrapped alpha.
int FadeTimeline::alphaAt(double shownTime, double duration, double fadeInTime, double fadeOutTime)
{
    int alpha = 255;
    if (fadeInTime > 0.0 && shownTime < fadeInTime)
        alpha = static_cast<int>(255.0 * shownTime / fadeInTime);
    else if (fadeOutTime > 0.0 && shownTime > duration - fadeOutTime)
        alpha = static_cast<int>(255.0 * (duration - shownTime) / fadeOutTime);
    return std::clamp(alpha, 0, 255);
}

UColor FadeTimeline::withAlpha(UColor colour, int alpha)
{
    return (colour & 0x00FFFFFFu) | (static_cast<UColor>(alpha) << 24);
}
