#pragma once
#include "engine/Renderable.h"
#include "menus/AnimatedSprite.h"
#include "render/FadingSprite.h"

// The game's title: the lettering follows the fades at once, while its shine
// and two coronas behind it grow and brighten over one second, three seconds
// after the logo starts to show. Position and scale of the logo carry its four
// pictures, which are members, not children.
class TitleLogo : public FadingSprite {
public:
    TitleLogo();
    ~TitleLogo() override;
    void tick(double time, double dt) override;
    // Coronas first, then the lettering and its shine; nothing during the delay.
    void render() override;
    // Hands the logo's world matrix to the four pictures as theirs after their own.
    void updateVisual() override;

    static constexpr double SHINE_DELAY = 3.0;

    Renderable logo;
    Renderable logoOverlay;
    AnimatedSprite corona1;
    AnimatedSprite corona2;
    double timer = 0.0;

private:
    void applyShine(int alpha);
};
