#pragma once
#include "effects/CareerCard.h"
#include <string>

class MenuItemButton;
class ProfileData;

// One framed item of the unlockables strip: its name and what it unlocks,
// then its price in keys with an Unlock button once the wallet holds enough, or,
// once bought, an Off/On chooser of the profile's enabled flag. It follows the
// current profile every tick.
class UnlockablePanel : public CareerCard {
public:
    static constexpr float WIDTH = 240.0f;
    static constexpr float HEIGHT = 340.0f;
    enum { STATE_UNAFFORDABLE = 1, STATE_AFFORDABLE = 2, STATE_BOUGHT = 3 };

    UnlockablePanel(float x, float y, float z, const std::string& name, const std::string& hint, int unlockableIndex,
                    int cost);
    ~UnlockablePanel() override;

    void tick(double time, double dt) override;
    // Builds the texts and the widget of the new state.
    void onStateChange() override;

    // The state the profile puts the item in.
    int stateFor(const ProfileData& profile) const;

    // A child while the item can be bought.
    MenuItemButton* unlockButton = nullptr;
    std::string itemName;
    std::string itemHint;
    int unlockableIndex = 0;
    int cost = 0;
};
