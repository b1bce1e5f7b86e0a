#pragma once
#include "bosses/BossEggCannon.h"
#include <array>

// The egg cannon of the campaign's last wave. Its script repeats volleys of
// launched gunners; each damage stage it reaches adds one more attack to the
// round: warning and electric beams, salvos of huge red bolts, an egg white,
// rows of thick lasers. Each stage change drops power-ups and gifts.
class BossEggCannonB : public BossEggCannon {
public:
    static constexpr int HIT_POINTS = 1000000;
    static constexpr int POINTS = 100000;
    static constexpr double FIRST_ATTACK_DELAY = 4.0;
    enum State {
        STATE_IDLE = 0,
        STATE_GUNNERS = 1,
        STATE_WARNING = 2,
        STATE_ELECTRIC = 3,
        STATE_BOLTS = 4,
        STATE_EGG_WHITE = 5,
        STATE_LASERS = 6,
    };
    enum FireKind {
        FIRE_GUNNERS = 0,
        FIRE_RED_BOLTS = 1,
        FIRE_THICK_LASER = 2,
        FIRE_EGG_WHITE = 3,
        FIRE_WARNING_BEAMS = 4,
        FIRE_ELECTRIC_BEAMS = 5,
    };
    static constexpr int GUNNERS_PER_VOLLEY = 5;
    static constexpr int LASER_ROWS = 8;
    static constexpr int PRIZES_OF_EACH_KIND = 3;

    // One state of the script: its shake, its attack, how often it fires
    // before it moves on, and where it goes then.
    struct Step {
        int state;
        // The boss shakes on entry with this radius (0: no shake), only on the
        // first shot of a volley when asked.
        float shakeRadius;
        float shakeDecay;
        bool bShakeOnFirstShotOnly;
        int fireKind;
        // The warning sound's pitch offset; no sound below -1.
        float warningPitch;
        int shots;
        double pause;
        // Once the volley is over: with at least this stage the next state,
        // else the other one (the same state again starts a new volley).
        int stageNeeded;
        int next;
        double nextDelay;
        int otherwise;
        double otherwiseDelay;
    };
    static const std::array<Step, 6> SCRIPT;
    // The step of a state, or null.
    static const Step* stepOf(int state);
    // The state after a finished volley at that damage stage, and its delay.
    static std::pair<int, double> after(const Step& step, int stage);

    BossEggCannonB();
    const RuntimeClassRecord* getClass() const override;

    // The body's state, the script's state and time in it, lastLaserRow and
    // volleyCount (compact ints).
    void netCopy(Packet* packet) override;
    void local_onStateChange() override;
    // The body with its hit points, the glide in, and the script 4 s later.
    void local_construct() override;
    void local_fire(Vector3 at, int kind) override;
    // Prizes that every machine builds alike, and on clients a shock through
    // the field.
    void onDamageStageChanged() override;

    void rpc_local_construct();
    void rpc_local_fire(Vector3 at, int kind);

    // The next thick laser's row, never the last one, from the shared generator.
    int drawLaserRow();

    static const RuntimeClassRecord classRecord;

    int32_t lastLaserRow = -1;
    int32_t volleyCount = 0;

private:
    void shake(float radius, float decay);
    void fireGunners(Vector3 at);
    void fireRedBolts(Vector3 at);
    void fireThickLaser();
    void fireEggWhite();
    void showWarningBeams(Vector3 at);
    void fireElectricBeams(Vector3 at);
    void dropPrizes();
    // The state again after the pause (through state 0), or another state.
    void goTo(int next, double delay);
};
