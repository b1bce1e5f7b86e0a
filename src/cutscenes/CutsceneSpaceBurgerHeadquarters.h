#pragma once
#include "cutscenes/ContextCutscenePassage.h"

class DroidEngine;

// The last page of the tenth planet transition: a blue portal opens in a cyan
// starfield beside a sun with a green corona, the hero tumbles out, and the
// camera shows a field of giant space-burger signs. After a long exchange of
// the hero's bubbles and the captions, a supply droid arrives, a line of food
// bubbles streams past it and pops, and the droid rises and leaves to the
// right. The music that plays fades out at the end.
class CutsceneSpaceBurgerHeadquarters : public ContextCutscenePassage {
public:
    static constexpr int FOOD_BUBBLES = 32;
    enum Cue {
        OPEN, EMERGE, CLOSE, TO_BURGERS, TO_HERO, DROID_ARRIVES, FOOD_LINE, DROID_RISES, TO_MIDDLE, DROID_LEAVES
    };

    CutsceneSpaceBurgerHeadquarters();

    void tickContents(double t, double dt) override;

    // The parent of the food bubbles, under which the droid is drawn.
    QelBase* foodGroup = nullptr;
    DroidEngine* droid = nullptr;

private:
    void addBurgers();
    void onCue(int cue);
    void moveDroid(double t);
    void streamFood(double dt);
};
