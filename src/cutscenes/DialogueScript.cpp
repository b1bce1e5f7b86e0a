/*
 * Shows each line whose time falls in this tick: the hero's and the companion's as their bubbles,
 * on the side bLeft picks, and any other speaker's as a caption.
 */
#include "cutscenes/DialogueScript.h"
#include "cutscenes/ContextCutscene.h"

void DialogueScript::play(ContextCutscene& scene, std::span<const Line> lines, double t, double dt)
{
    for (const Line& line : lines) {
        if (!ContextCutscene::isTime(line.time, t, dt))
            continue;
        std::string words = ContextCutscene::text(line.textId);
        // A caption takes only the words and the duration, so bLeft has no effect on it.
        if (line.speaker == HERO)
            scene.heroSays(words, line.duration, line.bLeft);
        else if (line.speaker == COMPANION)
            scene.companionSays(words, line.duration, line.bLeft);
        else
            scene.showCaption(words, line.duration);
    }
}
