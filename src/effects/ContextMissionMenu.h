#pragma once
#include "menus/ContextPlain.h"

class MenuItemButton;
class MenuItemRadio;

// The "Save the World" screen between the main menu and a game: continue the
// saved mission or start a new one, the new mission's difficulty, the three
// career screens, and Next, which starts a one-player session.
class ContextMissionMenu : public ContextPlain {
public:
    enum { MISSION_CONTINUE = 0, MISSION_NEW = 1 };
    static constexpr int DIFFICULTIES = 3;
    static constexpr int SUPERSTAR = 2;
    static constexpr UColor HINT_COLOUR = 0xff604080;
    static constexpr float RADIO_INSET = 100.0f;
    static constexpr float HINT_INDENT = 30.0f;
    static constexpr float DIFFICULTY_INDENT = 80.0f;
    static constexpr float DIFFICULTY_SCALE = 0.75f;
    static constexpr float CAREER_INSET = 178.0f;

    ContextMissionMenu();
    ~ContextMissionMenu() override;
    // The difficulty rules, the widgets, the career screens and Next.
    void tickContents(double time, double dt) override;

    MenuItemButton* pNextButton = nullptr;
    MenuItemRadio* pContinueRadio = nullptr;
    MenuItemRadio* pDifficultyRadios[DIFFICULTIES] = {};
    MenuItemButton* pMedalsButton = nullptr;
    MenuItemButton* pStatisticsButton = nullptr;
    MenuItemButton* pUnlockablesButton = nullptr;
    int missionMode = MISSION_CONTINUE;

private:
    void addHint(float x, float y, int textId);
    void addMissionChoice();
    void addCareerPanel();
    // The one-player session starts in the session manager, above this screen.
    void startGame();
};
