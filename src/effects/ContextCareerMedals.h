#pragma once
#include "game/CareerMedals.h"
#include "menus/ContextPlain.h"

class MenuItemButton;

// The career screen that lays out the fifteen medals of the current profile,
// each stacked as often as it was earned (up to three), with Back and a
// Details... button that opens the medal details strip.
class ContextCareerMedals : public ContextPlain {
public:
    struct Place {
        int medal;
        float x;
        float y;
    };
    // In creation order: later medals are drawn over earlier ones.
    static const Place PLACES[CareerMedals::COUNT];

    ContextCareerMedals();
    ~ContextCareerMedals() override;

    void tickContents(double time, double dt) override;

    MenuItemButton* pDetailsButton = nullptr;
};
