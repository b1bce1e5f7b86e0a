#pragma once
#include "menus/ContextPlain.h"

class MenuItemButton;
class MessageViewer;
class ProgressBar;

// The network set-up's speed test: the mean frame rate over three seconds must
// reach 20 for Next to open the network configuration.
class ContextFpsTest : public ContextPlain {
public:
    enum { STATE_MEASURING = 1, STATE_RESULT = 2 };
    static constexpr double TEST_SECONDS = 3.0;
    static constexpr double LOWEST_FPS = 20.0;

    ContextFpsTest();
    ~ContextFpsTest() override;
    void tickContents(double time, double dt) override;

    MessageViewer* pMessages = nullptr;
    MenuItemButton* pNextButton = nullptr;
    ProgressBar* pProgressBar = nullptr;
    float fpsSum = 0.0f;
    int frameCount = 0;

private:
    void measure();
    void showResult();
};
