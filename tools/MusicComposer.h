#pragma once
#include "AudioClip.h"

// Short composed pieces for the music streams: a chord progression with bass,
// pad, a lead melody drawn over the chord tones and a drum pattern, rendered
// in stereo. Looping pieces fold their tail over their start.
class MusicComposer {
public:
    static AudioClip theme(int v);
    static AudioClip boss(int v);
    static AudioClip eggCannon(int v);
    static AudioClip ingame(int v);
    static AudioClip majorWin(int v);
    static AudioClip sting(int v);   // 0 minor win, 1 minor win failed, 2 game over, 3 suspense, 4 hallelujah
};
