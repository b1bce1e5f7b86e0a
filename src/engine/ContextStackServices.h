#pragma once
#include "engine/UColor.h"
#include "engine/Vector3.h"
#include <string>

class Context;
class QelBase;

// What the context stack uses of the menus, the settings and the fonts, which
// are built above the engine: the default mouse pointer and the ring transition
// effect of its layers, the message box of the Escape confirmation, the fire
// keys that close "any key" screens, and the frame-rate display.
class ContextStackServices {
public:
    virtual ~ContextStackServices() = default;

    // The menus' mouse pointer; the stack's pointer layer owns it.
    virtual QelBase* createMousePointer() = 0;
    // The full-screen ring effect; the stack's effect layer owns it.
    virtual QelBase* createRingEffect() = 0;
    virtual void setRingTargetLevel(QelBase* ringEffect, float level) = 0;
    // A new message-box screen (deleted by the stack when done) with the texts of
    // the text table given and two buttons; it writes -1 to *pAnswer when built
    // and 0 or 1 when the first or the second button is chosen.
    virtual Context* createMessageBox(int textId, int firstButtonTextId, int secondButtonTextId, int* pAnswer) = 0;
    // The key slot bound to fire for player 0 or 1.
    virtual int getFireKey(int player) = 0;
    // The settings' show-frame-rate switch and frame rate.
    virtual bool isFrameRateShown() = 0;
    virtual int getFrameRateSetting() = 0;
    // Right-aligned text in the small font, not cached.
    virtual void printFrameRate(const std::string& text, const Vector3& position, UColor color) = 0;
    virtual void drawLine(const Vector3& from, UColor fromColor, const Vector3& to, UColor toColor) = 0;
};
