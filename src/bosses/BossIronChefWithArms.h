#pragma once
#include "bosses/BossIronChef.h"
#include "engine/ObjectPointer.h"

class IronChefArm;

// The iron chef that fights, boss of campaign wave 100: the body with two
// arms that throw food at the players, and its twelve-step script. A cycle:
// a 4 s swoop with both arms raised; four right-arm throws a second apart
// while the left arm winds to and fro; a 9 s swoop in which both arms throw
// together three times; a shake, a fan of ten foods downward, and again.
class BossIronChefWithArms : public BossIronChef {
public:
    enum State {
        STATE_SWOOP = 1,
        STATE_WIND_UP = 2,
        STATE_RIGHT_THROW = 3,
        STATE_RIGHT_BACK = 4,
        STATE_LAST_RIGHT_THROW = 5,
        STATE_ARMS_UP = 6,
        STATE_LONG_SWOOP = 7,
        STATE_BOTH_BACK = 8,
        STATE_BOTH_THROW = 9,
        STATE_ARMS_UP_AGAIN = 10,
        STATE_SHAKE = 11,
        STATE_FAN = 12,
    };
    static constexpr int HIT_POINTS = 200000;
    static constexpr int POINTS = 25000;
    // The shoulders, 56 to either side and 10 down.
    static constexpr float SHOULDER_X = 56.0f;
    static constexpr float SHOULDER_Y = -10.0f;
    // The boss starts 0.8 field heights up, above the top edge.
    static constexpr float START_HEIGHT = 0.8f;
    // Throws in each repeated phase.
    static constexpr int THROWS = 3;
    // The fan: ten foods from straight left through down to straight right.
    static constexpr int FAN_FOODS = 10;
    static constexpr float FAN_SPEED = 300.0f;

    BossIronChefWithArms();
    ~BossIronChefWithArms() override;
    const RuntimeClassRecord* getClass() const override;

    // The stage enemy part, the state machine, the two arm links (object
    // references) and the throw counter (compact).
    void netCopy(Packet* packet) override;
    void local_onStateChange() override;
    // The body, hit points, the start above the field, the two arms.
    void local_construct() override;
    // The fan of foods from the point; the kind is not used.
    void local_fire(Vector3 at, int kind) override;

    void rpc_local_construct();
    void rpc_local_fire(Vector3 at, int kind);

    // What a state does to the arms, and its next state and delay.
    struct Step {
        int next;
        double delay;
    };
    // The state after this one with the throw counter as it stands after
    // the state's own count.
    static Step nextStep(int state, int throwCount);

    static const RuntimeClassRecord classRecord;

    ObjectPointer rightArm{this};
    ObjectPointer leftArm{this};
    int32_t throwCount = 0;
    int32_t foodKinds = 0;

private:
    IronChefArm* right() const;
    IronChefArm* left() const;
    IronChefArm* makeArm(float x, float angle);
    void swing(IronChefArm* arm, float angle, float rate) const;
    // A food from the shared generator, below the kinds (none without kinds).
    int drawFood() const;
    // The arm takes the food and a player from the shared generator.
    void arm(IronChefArm* arm, int food) const;
    void swish() const;
    void setEngineVolume(float volume);
    void shake();
};
