#pragma once
#include "effects/CareerCard.h"
#include <string>

// One framed card of the medal details strip: the medal's name at the top, its
// picture (stacked as on the medals screen, or a dark shadow when never
// earned) with the times earned, and the condition that earns it at the bottom.
class MedalCard : public CareerCard {
public:
    static constexpr float WIDTH = 240.0f;
    static constexpr float HEIGHT = 420.0f;
    static constexpr UColor UNEARNED = 0x40000000u;

    MedalCard(float x, float y, float z, const std::string& name, const std::string& hint, int medalIndex,
              int medalCount);
    ~MedalCard() override;

    int medalCount = 0;
};
