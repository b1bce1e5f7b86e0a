#pragma once
#include "engine/QelBase.h"

class TextLabel;

// The main menu's greeting of the current player with a hint below it. A click
// on it opens the players screen; while the current profile has no name it
// opens the name entry, which cannot be left without one.
class PlayerPanel : public QelBase {
public:
    PlayerPanel();
    ~PlayerPanel() override;
    void tick(double time, double dt) override;

    // The hit area: 200 units wide, from the greeting's line to 36 units below it.
    static constexpr float HIT_HALF_WIDTH = 100.0f;
    static constexpr float HIT_DEPTH = 36.0f;

    // Owned as a child.
    TextLabel* pGreeting = nullptr;

private:
    bool isHovered() const;
};
