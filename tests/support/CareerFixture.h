#pragma once
#include "support/MenuFixture.h"
#include <vector>

class ProfileData;
class TextLabel;

// The menu fixture with the career pictures and sound: fifteen 48 x 48 medals,
// the card frames, the key icon and the key sound, and a current profile.
class CareerFixture : public MenuFixture {
protected:
    void SetUp() override;
    ProfileData& profile();
    // Frames of the stack until t seconds have passed.
    void run(double seconds, double dt = 0.02);

    Sound* keySound = nullptr;
};

// Every text label under a node, in tree order.
std::vector<TextLabel*> labelsUnder(const QelBase& node);
// The text of every label under a node, joined without separators.
std::string textUnder(const QelBase& node);
