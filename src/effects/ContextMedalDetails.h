#pragma once
#include "effects/ContextCardStrip.h"

// The medal details strip over the career medals screen: a card per medal
// with its name, picture, times earned and what earns it, three in view, the
// middle one between the second and the fourteenth.
class ContextMedalDetails : public ContextCardStrip {
public:
    ContextMedalDetails();
    ~ContextMedalDetails() override;

    void tickContents(double time, double dt) override;
};
