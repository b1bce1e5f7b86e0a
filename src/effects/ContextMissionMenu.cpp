/*
 * Builds the solo start screen. It holds a continue/new radio pair bound to missionMode, three
 * difficulty radios bound directly to the current profile's difficulty, and a folding career
 * panel. Each tick enforces the difficulty rules before the widgets tick, then acts on clicks.
 * Next marks the screen done, clears the saved game when a new mission was chosen, and adds a
 * local session manager.
 */
#include "effects/ContextMissionMenu.h"
#include "app/Global.h"
#include "effects/ContextCareerMedals.h"
#include "effects/ContextCareerStatistics.h"
#include "effects/ContextCareerUnlockables.h"
#include "engine/ContextManager.h"
#include "engine/Qel.h"
#include "game/GameController.h"
#include "game/GameGlobal.h"
#include "menus/ExpandingPanel.h"
#include "menus/MenuItemRadio.h"
#include "menus/SettingsScreenLayout.h"
#include "net/ContextNetManager.h"
#include "render/TextLabel.h"
#include "text/TextIds.h"

namespace {
using Layout = SettingsScreenLayout;

struct DifficultyRow {
    int captionId;
    int hintId;
    float y;
};
// Rows are in difficulty order: the index is the value each radio writes to the profile's
// difficulty, and row 2 is SUPERSTAR.
constexpr DifficultyRow DIFFICULTY_ROWS[ContextMissionMenu::DIFFICULTIES] = {
    {textid::ENUMDIFFICULTY0, textid::DIFFICULTY0HINT, 0.0f},
    {textid::ENUMDIFFICULTY1, textid::DIFFICULTY1HINT, -40.0f},
    {textid::ENUMDIFFICULTY2, textid::DIFFICULTY2HINT, -80.0f},
};

struct CareerRow {
    int captionId;
    float y;
};
// The order must match the buttons array in addCareerPanel: medals, statistics, unlockables.
constexpr CareerRow CAREER_ROWS[] = {{textid::MEDALS, 100.0f}, {textid::STATISTICS, 50.0f}, {textid::UNLOCKABLES, 0.0f}};
constexpr float CAREER_PANEL_Y = 66.0f;
constexpr float CAREER_PANEL_WIDTH = 320.0f;
constexpr float CAREER_PANEL_HEIGHT = 246.0f;
constexpr float CONTINUE_Y = 150.0f;
constexpr float NEW_MISSION_Y = 75.0f;
constexpr float HINT_DROP = 15.0f;

// Looked up on each call, so reads and writes reach the profile that the manager holds as current
// at that moment.
ProfileData& profile() { return global->profileManager.current(); }

}

ContextMissionMenu::ContextMissionMenu()
{
    Layout::prepareScreen(*this);
    Layout::addTitle(*this, textid::STARTGAME);
    addMissionChoice();
    addCareerPanel();
    Layout::addCloseButton(*this, textid::BACK);
    // Only Next's pointer is kept, so tickContents can poll it for clicks.
    pNextButton = Layout::addNextButton(*this, textid::NEXT);
}

ContextMissionMenu::~ContextMissionMenu() = default;

void ContextMissionMenu::addHint(float x, float y, int textId)
{
    auto* label = new TextLabel(x, y, 0.0f, Layout::text(textId), global->fontSmall, HINT_COLOUR);
    label->alignment = 0;
    label->bShadow = false;
    addChild(label);
}

void ContextMissionMenu::addMissionChoice()
{
    float x0 = RADIO_INSET - Layout::halfWidth();
    const ProfileData& current = profile();
    bool bWaveSave = current.bSavedGame[ProfileData::SAVEGAME_WAVE];
    bool bPlanetSave = current.bSavedGame[ProfileData::SAVEGAME_PLANET];

    pContinueRadio = new MenuItemRadio(x0, CONTINUE_Y, 0.0f, Layout::text(textid::SOLOCONTINUEGAME), "",
                                       &missionMode, MISSION_CONTINUE);
    addChild(pContinueRadio);
    // A wave save takes precedence: with both a wave save and a planet save, the first continue
    // hint is shown.
    if (bWaveSave || bPlanetSave)
        addHint(x0 + HINT_INDENT, CONTINUE_Y - HINT_DROP,
                bWaveSave ? textid::SOLOCONTINUEGAMEHINT1 : textid::SOLOCONTINUEGAMEHINT2);
    addChild(new MenuItemRadio(x0, NEW_MISSION_Y, 0.0f, Layout::text(textid::SOLONEWGAME), "", &missionMode,
                               MISSION_NEW));
    // The new-mission hint changes with whether there is a saved game to lose.
    addHint(x0 + HINT_INDENT, NEW_MISSION_Y - HINT_DROP,
            bWaveSave || bPlanetSave ? textid::SOLONEWGAMEHINT1 : textid::SOLONEWGAMEHINT2);

    for (int i = 0; i < DIFFICULTIES; ++i) {
        const DifficultyRow& row = DIFFICULTY_ROWS[i];
        auto* radio = new MenuItemRadio(x0 + DIFFICULTY_INDENT, row.y, 0.0f, Layout::text(row.captionId),
                                        Layout::text(row.hintId), &profile().difficulty, i);
        radio->scale = Vector3{DIFFICULTY_SCALE, DIFFICULTY_SCALE, DIFFICULTY_SCALE};
        pDifficultyRadios[i] = radio;
        addChild(radio);
    }
    // This hint applies while Superstar is disabled, which tickContents does until the difficulty
    // is unlocked.
    pDifficultyRadios[SUPERSTAR]->disabledHint = Layout::text(textid::FEATURELOCKED);

    // missionMode starts as MISSION_CONTINUE, so with no save it is switched to MISSION_NEW and
    // Continue is greyed, leaving no unusable choice selected.
    if (!bWaveSave && !bPlanetSave) {
        pContinueRadio->bDisabled = true;
        pContinueRadio->disabledHint = Layout::text(textid::SOLOCONTINUEGAMEHINTDISABLED);
        missionMode = MISSION_NEW;
    }
}

void ContextMissionMenu::addCareerPanel()
{
    float x = Layout::halfWidth() - CAREER_INSET;
    // The panel holds its buttons: they show and take clicks once it is open.
    auto* panel = new ExpandingPanel(x, CAREER_PANEL_Y, 0.0f, Layout::text(textid::MYCAREER), CAREER_PANEL_WIDTH,
                                     CAREER_PANEL_HEIGHT, false);
    addChild(panel);
    // Pointers to the member pointers let the loop fill all three buttons in CAREER_ROWS order.
    MenuItemButton** buttons[] = {&pMedalsButton, &pStatisticsButton, &pUnlockablesButton};
    for (size_t i = 0; i < std::size(CAREER_ROWS); ++i) {
        *buttons[i] = new MenuItemButton(x, CAREER_ROWS[i].y, 0.0f, Layout::text(CAREER_ROWS[i].captionId), "");
        // The buttons are the panel's children, not the screen's.
        panel->addChild(*buttons[i]);
    }
}

void ContextMissionMenu::tickContents(double time, double dt)
{
    ProfileData& current = profile();
    bool bSuperstar = current.unlockEnabled[GameController::UNLOCKABLEDIFFICULTY2] != 0;
    bool bNew = missionMode == MISSION_NEW;
    // Difficulty is only chosen for a new mission: while Continue is selected, all three radios
    // are disabled.
    pDifficultyRadios[0]->bDisabled = !bNew;
    pDifficultyRadios[1]->bDisabled = !bNew;
    pDifficultyRadios[SUPERSTAR]->bDisabled = !(bNew && bSuperstar);
    // A profile left on Superstar without the unlock drops back, e.g. difficulty 2 with the unlock
    // at 0 becomes 1 before the radios tick.
    if (!bSuperstar && current.difficulty > 1)
        current.difficulty = 1;
    // The children tick after the rules above, so the radios see this frame's disabled flags and
    // difficulty.
    Context::tickContents(time, dt);
    if (pMedalsButton->takeClicked())
        Layout::openScreen(new ContextCareerMedals);
    if (pStatisticsButton->takeClicked())
        Layout::openScreen(new ContextCareerStatistics);
    if (pUnlockablesButton->takeClicked())
        Layout::openScreen(new ContextCareerUnlockables);
    if (pNextButton->takeClicked())
        startGame();
}

void ContextMissionMenu::startGame()
{
    // The screen is marked done before the session manager is added on top of it.
    bDone = true;
    if (missionMode == MISSION_NEW) {
        // Both save flags are cleared for a new mission, so Continue sees no save afterwards.
        profile().bSavedGame[ProfileData::SAVEGAME_WAVE] = 0;
        profile().bSavedGame[ProfileData::SAVEGAME_PLANET] = 0;
        // A new mission gives up the saved game on disk too.
        global->profileManager.save();
    }
    // This cast relies on the global object being a GameGlobal, for its session roles.
    auto* gameGlobal = static_cast<GameGlobal*>(global);
    // The manager stores itself as the running one.
    global->contextManager->addContext(
        new ContextNetManager(NetHost::GAME_LOCAL, false, false, gameGlobal->sessionRoles));
}
