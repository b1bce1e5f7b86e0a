#pragma once
#include "engine/UColor.h"

// The alpha of something that shows for a duration, fading in over its first
// fadeInTime seconds and out over its last fadeOutTime seconds.
class FadeTimeline {
public:
    // 0..255 after shownTime seconds of display; a fade time of 0 has no fade.
    static int alphaAt(double shownTime, double duration, double fadeInTime, double fadeOutTime);
    static UColor withAlpha(UColor colour, int alpha);
};
