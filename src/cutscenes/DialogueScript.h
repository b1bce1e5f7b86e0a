#pragma once
#include <span>

class ContextCutscene;

// The spoken lines and captions of a story page as a table of timed entries:
// each entry fires once, in the tick whose step reaches its time, in table
// order when one tick reaches several.
class DialogueScript {
public:
    enum Speaker { CAPTION, HERO, COMPANION };
    struct Line {
        double time;
        Speaker speaker;
        int textId;
        double duration;
        // The bubble opens to the speaker's left.
        bool bLeft;
    };

    static void play(ContextCutscene& scene, std::span<const Line> lines, double t, double dt);
};
