#pragma once
#include "effects/ContextOverlay.h"
#include "engine/TypedPointer.h"

class MenuItemButton;

// The page that pauses a running game for every player: Resume game and Quit
// game over the frozen picture, with the mouse pointer, and in network games
// the other players' pointers and names.
class OverlayPause : public ContextOverlay {
public:
    static constexpr float PANEL_WIDTH = 384.0f;
    static constexpr float PANEL_HEIGHT = 256.0f;
    static constexpr float BUTTON_Y = 25.0f;
    // Where a player's name stands from the player's pointer.
    static constexpr float NAME_OFFSET_X = 35.0f;
    static constexpr float NAME_OFFSET_Y = -30.0f;

    OverlayPause();
    const RuntimeClassRecord* getClass() const override;
    // Resume ends the page; Quit, once the page is older than the guard time,
    // ends the session.
    void tickContents(double time, double dt) override;
    // The frozen game, the panel, the pointer, and the other players' pointers.
    void renderContents() override;

    static const RuntimeClassRecord classRecord;

    TypedPointer<MenuItemButton> pResumeButton{this, TypedPointer<MenuItemButton>::HOLDS};
    TypedPointer<MenuItemButton> pQuitButton{this, TypedPointer<MenuItemButton>::HOLDS};

private:
    void renderOtherPlayers();
};
