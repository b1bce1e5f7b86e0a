#pragma once
#include "engine/ContextStackServices.h"

// What the context stack uses of the front end and the settings: the menus'
// mouse pointer and ring effect, the message box of the front end, the fire
// keys of the key bindings, and the frame-rate display in the small font.
class GlobalStackServices : public ContextStackServices {
public:
    QelBase* createMousePointer() override;
    QelBase* createRingEffect() override;
    void setRingTargetLevel(QelBase* ringEffect, float level) override;
    Context* createMessageBox(int textId, int firstButtonTextId, int secondButtonTextId, int* pAnswer) override;
    int getFireKey(int player) override;
    bool isFrameRateShown() override;
    int getFrameRateSetting() override;
    void printFrameRate(const std::string& text, const Vector3& position, UColor color) override;
    void drawLine(const Vector3& from, UColor fromColor, const Vector3& to, UColor toColor) override;
};
