#pragma once
#include "app/ProfileData.h"
#include "effects/ContextCardStrip.h"

// The career screen where keys collected in games buy unlockable features: the
// twenty items on a strip ordered by price, the keys in the wallet and the count
// of items bought at the bottom. Of the three engine colours at most one is on.
class ContextCareerUnlockables : public ContextCardStrip {
public:
    struct Unlockable {
        int index;    // the profile's slot
        int cost;     // keys
        int nameText; // the hint is the next text
    };
    // In strip order.
    static const Unlockable UNLOCKABLES[ProfileData::UNLOCKABLES];
    // The profile slots of the engine colours, in the order that settles ties.
    static constexpr int ENGINE_COLORS[3] = {17, 18, 19};

    ContextCareerUnlockables();
    ~ContextCareerUnlockables() override;

    void tickContents(double time, double dt) override;
    void renderContents() override;

    // Leaves on only the engine colour switched on since the copy of the
    // enabled flags (the lowest slot when several were); nothing when none was.
    static void keepOneEngineColor(int* enabled, const int* enabledBefore);
    static int countBought(const ProfileData& profile);
};
