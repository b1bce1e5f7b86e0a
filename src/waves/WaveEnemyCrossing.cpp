/*
 * Sends fifteen trains across the field. Each train is a timed group that releases a pilot and
 * then its chicks half a second apart, and an outer timed group releases a new train every three
 * seconds. drawTrain draws a train's length and its stepped path from the shared NetRandom.
 * sendAcross gives each car the same four-point bezier, mirrored by s, and removes the car when
 * the path ends, so all cars of one train trace one line.
 */
#include "waves/WaveEnemyCrossing.h"
#include "enemies/Chick.h"
#include "engine/NetRole.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "enemies/groups/EnemyGroupTimed.h"
#include "game/GameClassIds.h"
#include "game/GameController.h"
#include "game/motion/MotionBezier.h"
#include "game/motion/MotionSequencer.h"
#include "text/TextIds.h"
#include "waves/WaveBuilder.h"
#include <cmath>

const RuntimeClassRecord WaveEnemyCrossing::classRecord =
    registeredClassById<WaveEnemyCrossing, Wave, gameclassid::WAVEENEMYCROSSING>("WaveEnemyCrossing");
const RuntimeClassRecord* WaveEnemyCrossing::getClass() const { return &classRecord; }

struct RpcWaveEnemyCrossingCreateWave
    : RemoteCall<gameclassid::WAVEENEMYCROSSING_CREATEWAVE, &WaveEnemyCrossing::local_createWave, RPC::RPC_LOCAL> {};

namespace {

constexpr double TRAIN_INTERVAL = 3.0;
constexpr double CAR_INTERVAL = 0.5;
constexpr int MIN_CARS = 2;
constexpr int CAR_SPREAD = 9;
// The step's x within 0.8 half widths of the middle, its two heights from
// -0.5 to 0.9 half heights and at least 0.2 half heights apart.
constexpr float STEP_RANGE = 1.6f;
constexpr float STEP_LOW = 0.8f;
constexpr float HEIGHT_RANGE = 1.4f;
constexpr float HEIGHT_LOW = 0.5f;
constexpr float MIN_RISE = 0.2f;
// The path starts and ends 1.1 half widths out, crossed in 8 s.
constexpr float ENDS = 1.1f;
constexpr float PATH_RATE = 0.125f;
constexpr int MIXED_STYLE = 2;
constexpr float TANGENT = 100.0f;
constexpr int PILOT_HEADING = 0;
constexpr int CHICK_HEADING = 1;

struct Train {
    int cars;
    float stepX;
    float y1;
    float y2;
};

Train drawTrain(NetRandom& random, float hw, float hh)
{
    Train train;
    // With getI(9) giving 0 to 8, a train has two to ten cars, the pilot included.
    train.cars = MIN_CARS + static_cast<int>(random.getI(CAR_SPREAD));
    train.stepX = random.getF(STEP_RANGE * hw) - STEP_LOW * hw;
    train.y1 = random.getF(HEIGHT_RANGE * hh) - HEIGHT_LOW * hh;
    train.y2 = WaveBuilder::drawApart(random, -HEIGHT_LOW * hh, HEIGHT_RANGE * hh, train.y1, MIN_RISE * hh);
    return train;
}

void sendAcross(Enemy* car, int headingMode, const Train& train, float s, float hw)
{
    car->getMotionSequencer()->rpc_local_setHeadingMode(headingMode);
    MotionBezier* path = WaveBuilder::bezier(PATH_RATE, true);
    path->rpc_local_setPathStyle(MIXED_STYLE);
    // All four points share one horizontal tangent pointing the way of travel. The step between
    // the middle two points therefore curves out of and back into a heading along x.
    Vector3 tangent{TANGENT * s, 0.0f, 0.0f};
    // An s of -1 mirrors every x: the train enters at +1.1 half widths and leaves on the left.
    path->rpc_local_addPoint(Vector3{-ENDS * hw * s, train.y1, 0.0f}, tangent);
    path->rpc_local_addPoint(Vector3{train.stepX * s, train.y1, 0.0f}, tangent);
    path->rpc_local_addPoint(Vector3{train.stepX * s, train.y2, 0.0f}, tangent);
    path->rpc_local_addPoint(Vector3{ENDS * hw * s, train.y2, 0.0f}, tangent);
    WaveBuilder::append(car, path);
    // The remove step comes after the path, so a car leaves the wave once it has crossed.
    WaveBuilder::append(car, WaveBuilder::remove());
}

}

WaveEnemyCrossing::WaveEnemyCrossing()
{
    titleText = textid::WAVEENEMYCROSSING;
    bCleanSweep = true;
}

void WaveEnemyCrossing::local_createWave()
{
    GameController* gc = GameController::current();
    if (!gc || !gc->enemyLayer)
        return;
    WaveBuilder build(*gc);
    float hw = build.width() * 0.5f;
    float hh = build.height() * 0.5f;
    NetRandom& random = theRole()->random;
    EnemyGroupTimed* trains = build.timedGroup(0.0, TRAIN_INTERVAL);
    for (int i = 0; i < TRAINS; ++i) {
        EnemyGroupTimed* group = build.timedGroup(0.0, CAR_INTERVAL, trains);
        Train train = drawTrain(random, hw, hh);
        // Even trains, starting with the first, get s = -1 and run right to left; odd trains run
        // left to right.
        float s = i % 2 == 1 ? 1.0f : -1.0f;
        sendAcross(build.enemyByName(PILOT_CLASS, group), PILOT_HEADING, train, s, hw);
        // The count starts at 1 because the pilot is the first car of the train.
        for (int m = 1; m < train.cars; ++m)
            sendAcross(build.enemy<Chick>(group), CHICK_HEADING, train, s, hw);
    }
}

void WaveEnemyCrossing::rpc_local_createWave() { RpcWaveEnemyCrossingCreateWave::send(this); }
