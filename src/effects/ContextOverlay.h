#pragma once
#include "engine/Context.h"

// The base of the in-game pages that cover a running game (the story stack,
// the pause page, the comment form). The server creates one and shows it
// through the root object; each client runs its own copy, and the first copy
// that wants to close asks the server, which closes it on every machine.
class ContextOverlay : public Context {
public:
    // Escape or an end within this age of the page is forgotten, so that the
    // key that opened it, or a hasty click, does not close it at once.
    static constexpr double CLOSE_GUARD = 0.75;
    static constexpr int KEY_ESCAPE = 1;

    ContextOverlay();
    const RuntimeClassRecord* getClass() const override;
    // The children on the page's own clock, Escape, and on network ticks the
    // close request (or, inside the guard time, forgetting it).
    void tickContents(double time, double dt) override;

    static const RuntimeClassRecord classRecord;

    bool bCloseRequested = false;

protected:
    // The frozen game, the page's children, then the mouse pointer.
    void renderOverFrozenGame();
};
