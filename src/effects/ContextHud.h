#pragma once
#include "engine/Context.h"
#include "render/InterpolatedValue.h"
#include <memory>

class DamageSample;
class GameController;
class MessageArea;
class PlayerInfo;
class ProgressBar;
class Skin;
class TextLabel;

// The heads-up display of a running game, one per client role: score, weapon
// heat bar, lives, missiles, power level and food, the bonus labels, the wave
// progress bar, the destruction meter, the scoreboard of network games and the
// four message lines. It draws in screen units round the centre of the screen.
// The server role's copy does nothing. In a two-player game on one machine the
// first player's HUD stands on the left half (side -1), the second player's on
// the right (side +1), and only the first draws the shared message lines and
// wave progress bar.
class ContextHud : public Context {
public:
    static constexpr int HEAT_SEGMENTS = 5;
    // Bonus labels placed and shown at once.
    static constexpr int SHOWN_BONUS_LABELS = 5;
    static constexpr float BONUS_ROW = 30.0f;
    // The destruction meter's window, in seconds.
    static constexpr double DAMAGE_WINDOW = 0.25;

    // What the HUD shows of the local player's ship.
    struct ShipGauge {
        // 1 full, falls while the weapon fires.
        float energy = 1.0f;
        bool bOverheated = false;
        int powerLevel = 0;
    };

    ContextHud();
    ~ContextHud() override;
    const RuntimeClassRecord* getClass() const override;

    void tickContents(double time, double dt) override;
    void renderContents() override;

    // The heat bar for a weapon energy: segment k fills while 1 - energy runs
    // from 0.1 k to 0.96 + 0.01 k; greyed while overheated.
    void setHeat(float energy, bool bOverheated);
    // The score shown: the rolling counter, never above the real score.
    int displayedScore(const PlayerInfo& player) const;
    // The overheat warning for a weapon energy: once per fall below 0.15.
    void tickOverheatBeep(float energy);
    static ShipGauge readShipGauge(const PlayerInfo& player);

    static const RuntimeClassRecord classRecord;

    std::unique_ptr<MessageArea> messenger1;
    std::unique_ptr<MessageArea> messenger2;
    std::unique_ptr<MessageArea> messenger3;
    // Hints, at the bottom of the screen.
    std::unique_ptr<MessageArea> messenger9;
    // The BonusLabels waiting or shown, oldest first; PlayerInfo appends to it.
    QelBase bonusLabels;
    int side = -1;
    // The scoreboard's column: 0 score, 1 lives, 2 ping.
    int infoPhase = 0;
    InterpolatedValue scoreRoll{0, 1.25f, true, false};
    float bonusScroll = 0.0f;
    std::unique_ptr<ProgressBar> heatSegments[HEAT_SEGMENTS];
    std::unique_ptr<ProgressBar> waveProgressBar;
    std::unique_ptr<ProgressBar> damageMeter;
    InterpolatedValue damageMeterLevel{0, 4.0f, true, false};
    bool overheatBeepArmed = true;
    QelBase damageSamples;
    std::unique_ptr<TextLabel> damageLabel;

private:
    void layout(int w, int h);
    void tickBonusLabels(double time, double dt, int w, int h);
    void tickDestructionMeter(PlayerInfo& player, double time, double dt);
    void tickMessages(double time, double dt);
    void drawSprite(Skin* sprite, float x, float y, float scaleX);
    void drawPanels(const PlayerInfo& player, const GameController* gc, int w, int h);
    void drawScoreboard(int w, int h);
    void drawDebugLines(const GameController& gc);
};
