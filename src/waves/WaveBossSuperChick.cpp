/*
 * Runs the first-planet wave as a script on the base's state machine. createWave only enters
 * STATE_ASTRONAUT, whose change sends the astronaut along a Bezier entry and then a wander. On the
 * server, tick watches the enemy layer and moves to STATE_FADE once nothing living is left there.
 * From then on, each state change does its step and schedules the next: boast 3 s after the fade,
 * cry 5.5 s later, boss 3 s after that, and fight music 12.5 s after the boss. The boss is made by
 * the registered name in bossClass.
 */
#include "waves/WaveBossSuperChick.h"
#include "app/Global.h"
#include "bosses/BossSuperchickA.h"
#include "enemies/Enemy.h"
#include "engine/NetRole.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "engine/ResourceManager.h"
#include "render/Sound.h"
#include "render/SoundStream.h"
#include "engine/Utilities.h"
#include "game/GameClassIds.h"
#include "game/GameController.h"
#include "game/GameObject.h"
#include "game/motion/MotionBezier.h"
#include "game/motion/MotionSequencer.h"
#include "game/motion/MotionWander.h"
#include "game/MyRootObject.h"
#include "game/PlayerInfo.h"
#include "player/PlayerObject.h"
#include "text/Language.h"
#include "text/TextIds.h"
#include <algorithm>

const RuntimeClassRecord WaveBossSuperChick::classRecord =
    registeredClassById<WaveBossSuperChick, Wave, gameclassid::WAVEBOSSSUPERCHICK>("WaveBossSuperChick");
const RuntimeClassRecord* WaveBossSuperChick::getClass() const { return &classRecord; }

using namespace gameclassid;
struct RpcWaveBossSuperChickOnStateChange
    : RemoteCall<WAVEBOSSSUPERCHICK_ONSTATECHANGE, &WaveBossSuperChick::local_onStateChange, RPC::RPC_LOCAL> {};
struct RpcWaveBossSuperChickShowTitle
    : RemoteCall<WAVEBOSSSUPERCHICK_SHOWTITLE, &WaveBossSuperChick::local_showTitle, RPC::RPC_LOCAL> {};
struct RpcWaveBossSuperChickCreateWave
    : RemoteCall<WAVEBOSSSUPERCHICK_CREATEWAVE, &WaveBossSuperChick::local_createWave, RPC::RPC_LOCAL> {};

// By default the ship is asked directly whether it has a docked satellite. Code that reassigns
// this changes the test used by remindOfSatellites.
std::function<bool(const PlayerObject&)> WaveBossSuperChick::holdsSatellite = [](const PlayerObject& ship) {
    return ship.hasDockedSatellite();
};
// makeByName reads this at STATE_BOSS, so a new value takes effect only if it is set before then.
const char* WaveBossSuperChick::bossClass = WaveBossSuperChick::BOSS_CLASS;

namespace {

// The astronaut comes down the middle from above the top edge at 200 units
// per second, then wanders over most of the field.
constexpr int ASTRONAUT_HEADING = 2;
constexpr int ASTRONAUT_REPEAT = 2;
constexpr float ASTRONAUT_SPEED = 200.0f;
constexpr float ENTRY_TOP = 0.75f;
constexpr float ENTRY_BOTTOM = 0.25f;
constexpr float ENTRY_TANGENT = -200.0f;
constexpr float WANDER_LEFT = -0.8f;
constexpr float WANDER_TOP = 0.8f;
constexpr float WANDER_RIGHT = 0.8f;
constexpr float WANDER_BOTTOM = -0.5f;
constexpr float WANDER_TANGENT = 200.0f;
// The cry shakes both cameras and sounds 40% low.
constexpr float SHAKE_STRENGTH = 0.025f;
constexpr float SHAKE_SECONDS = 2.0f;
constexpr float CRY_PITCH = -0.4f;
constexpr int SATELLITE_BINDING = 5;

// Runs the two steps each new motion segment here takes after it is set up, then hands the object
// back so the call can be nested.
template <class T> T* announced(T* object)
{
    object->rpc_netPostReplicate();
    object->rpc_local_onLoaded();
    return object;
}

// Creates a T and registers it with the current net role. announced follows separately.
template <class T> T* newSegment()
{
    auto* segment = new T;
    theRole()->registerObject(segment, 0);
    return segment;
}

// The name of the first player's key bound to satellite fire.
std::string satelliteKeyName()
{
    // Reads entry SATELLITE_BINDING * 2 = 10 of the key-binding table. With no global it falls
    // back to code 0.
    int code = global ? global->settings.keyBindings[SATELLITE_BINDING * 2] : 0;
    // An empty name results only when there is no input system or the code lies outside 0 to
    // KEY_SLOTS - 1.
    if (!qel->pQelInput || code < 0 || code >= QelInput::KEY_SLOTS)
        return std::string();
    return qel->pQelInput->keyNames[code];
}

std::string satelliteMouseName()
{
    // The stored button is clamped to 0 to 2, so a stored 5 names button 2. With no global, button
    // 0 is named.
    int button = global ? std::clamp(global->settings.mouseButtons[PlayerInfo::CONTROL_SATELLITE], 0, 2) : 0;
    return qel->pLanguage->text(textid::ENUMCONTROLSMOUSEBUTTON0 + button);
}

// Children flagged for removal leave at their parent's next tick.
bool hasLivingChild(const QelBase& layer)
{
    // The first child not flagged for removal is enough. An empty layer returns false.
    for (BasicLink* child = layer.firstChild; child; child = child->nextSibling)
        if (!child->bRemoved)
            return true;
    return false;
}

// The ship of the only player of a local one-player game; null in any other
// game (a network game, a playback), where there is no solo player to ask for.
PlayerObject* soloShip()
{
    NetRole* role = theRole();
    MyRootObject* root = MyRootObject::current();
    // Solo means a local game type with exactly one player counted.
    bool bSolo = role && role->gameType == NetRole::GAME_LOCAL && root && root->countPlayers() == 1;
    PlayerInfo* player = bSolo ? root->findVadePlayerInfo() : nullptr;
    // The result is also null when no player info is found or that player has no ship.
    return player ? static_cast<PlayerObject*>(player->ship.get()) : nullptr;
}

}

WaveBossSuperChick::WaveBossSuperChick() { titleText = textid::WAVEBOSSSUPERCHICKA; }

WaveBoss::Look WaveBossSuperChick::look() const { return {MUSIC_EGG_CANNON}; }

void WaveBossSuperChick::local_showTitle() { WaveBoss::local_showTitle(); }

// The title is shown separately. Creating the wave only starts the script, and the astronaut comes
// from that state's change.
void WaveBossSuperChick::local_createWave() { gotoState(STATE_ASTRONAUT, 0.0); }

void WaveBossSuperChick::tick(double time, double dt)
{
    WaveBoss::tick(time, dt);
    NetRole* role = theRole();
    // Only the server acts, and only while both state and stateGoto read STATE_ASTRONAUT. Once
    // gotoState has set a different next state, the check stops the move from being made again on
    // later ticks.
    if (!role || !role->isServer() || state != STATE_ASTRONAUT || stateGoto != STATE_ASTRONAUT)
        return;
    GameController* gc = GameController::current();
    // Enemies flagged for removal do not count, so the fade can begin on the tick the astronaut is
    // removed.
    if (gc && gc->enemyLayer && !hasLivingChild(*gc->enemyLayer))
        gotoState(STATE_FADE, 0.0);
}

void WaveBossSuperChick::netCopy(Packet* packet) { copyScript(packet); }

bool WaveBossSuperChick::isComplete() { return state >= STATE_FIGHT && WaveBoss::isComplete(); }

void WaveBossSuperChick::local_onStateChange()
{
    GameController& gc = controller("WaveBossSuperChick::local_onStateChange");
    switch (state) {
    case STATE_ASTRONAUT:
        sendAstronaut();
        break;
    case STATE_FADE:
        // The music fades over 2 s.
        gc.rpc_local_stopMusic(static_cast<float>(FADE_SECONDS));
        gotoState(STATE_BOAST, BOAST_DELAY);
        break;
    case STATE_BOAST:
        say(textid::BUBBLEEASY);
        // The lookup is cast to SoundStream, so a resource of another type yields null.
        clientPlayStream(dynamic_cast<SoundStream*>(qel->pResourceManager->find("soundMinorWinFail", false)));
        gotoState(STATE_CRY, CRY_DELAY);
        break;
    case STATE_CRY:
        cry();
        gotoState(STATE_BOSS, BOSS_DELAY);
        break;
    case STATE_BOSS:
        say(textid::BUBBLEGULP);
        // The dynamic_cast lets bossClass name some other class, which is then built through the
        // generic construct.
        makeByName(bossClass, [](Enemy& made) {
            if (auto* superchick = dynamic_cast<BossSuperchickA*>(&made))
                superchick->rpc_local_construct();
            else
                made.rpc_local_construct();
        });
        gotoState(STATE_FIGHT_MUSIC, FIGHT_MUSIC_DELAY);
        break;
    case STATE_FIGHT_MUSIC:
        gc.rpc_local_setMusic(MUSIC_BOSS_FIGHT);
        gotoState(STATE_FIGHT, 0.0);
        break;
    default:
        break;
    }
}

void WaveBossSuperChick::sendAstronaut()
{
    // Made by its registered name, with no construct lambda.
    Enemy* astronaut = makeByName(ASTRONAUT_CLASS);
    FloatRect field = controller("WaveBossSuperChick::sendAstronaut").getPlayfieldRect();
    // The height is the playfield's top minus its bottom. With h = 600, the entry runs from y =
    // 450 down to y = 150.
    float h = field.y0 - field.y1;
    MotionSequencer* motion = astronaut->getMotionSequencer();
    motion->rpc_local_setHeadingMode(ASTRONAUT_HEADING);
    motion->rpc_local_setRepeat(ASTRONAUT_REPEAT);
    auto* entry = newSegment<MotionBezier>();
    entry->rpc_local_setSpeed(ASTRONAUT_SPEED, false);
    announced(entry);
    // Both points point their tangents straight down at 200, so the path is a vertical line.
    entry->rpc_local_addPoint(Vector3{0.0f, ENTRY_TOP * h, 0.0f}, Vector3{0.0f, ENTRY_TANGENT, 0.0f});
    entry->rpc_local_addPoint(Vector3{0.0f, ENTRY_BOTTOM * h, 0.0f}, Vector3{0.0f, ENTRY_TANGENT, 0.0f});
    motion->rpc_local_append(entry);
    auto* wander = newSegment<MotionWander>();
    // The astronaut keeps the same speed of 200 while wandering. The wander rectangle is lopsided:
    // 0.8 at the top but only -0.5 at the bottom.
    wander->rpc_local_configure(ASTRONAUT_SPEED, false, WANDER_LEFT, WANDER_TOP, WANDER_RIGHT, WANDER_BOTTOM,
                                WANDER_TANGENT);
    // The wander segment is configured before it is announced. The entry segment was announced
    // before its points were added.
    motion->rpc_local_append(announced(wander));
}

void WaveBossSuperChick::cry()
{
    GameController& gc = controller("WaveBossSuperChick::cry");
    // The shake is a client call, unlike the local zoom.
    gc.rpc_client_shakeCamera(SHAKE_STRENGTH, SHAKE_SECONDS);
    // Zooming out to twice the size at rate 0.25 takes 4 s.
    gc.rpc_local_setZoom(CRY_ZOOM, CRY_ZOOM_RATE);
    // The cry plays at the origin, with the low and high pitch both -0.4, so every play has the
    // same pitch.
    clientPlaySoundAt(dynamic_cast<Sound*>(qel->pResourceManager->find("chickBossCry", false)), 0.0f, 0.0f, 0.0f,
                      CRY_PITCH, CRY_PITCH);
    remindOfSatellites();
}

void WaveBossSuperChick::remindOfSatellites()
{
    GameController& gc = controller("WaveBossSuperChick::remindOfSatellites");
    PlayerObject* ship = soloShip();
    // An empty holdsSatellite function is caught before it could be called, so the tip is simply
    // skipped.
    if (!gc.hintsEnabled() || !ship || !holdsSatellite || !holdsSatellite(*ship))
        return;
    // The tip's text takes the mouse button's name first and the key's name second.
    std::string tip = formatString(qel->pLanguage->text(textid::TIPSATELLITEFIREREMINDER), satelliteMouseName().c_str(),
                                   satelliteKeyName().c_str());
    // The hint goes to slot 0 and stays for 5 s.
    gc.showHint(0, tip, REMINDER_SECONDS);
}

void WaveBossSuperChick::rpc_local_onStateChange() { RpcWaveBossSuperChickOnStateChange::send(this); }
void WaveBossSuperChick::rpc_local_showTitle() { RpcWaveBossSuperChickShowTitle::send(this); }
void WaveBossSuperChick::rpc_local_createWave() { RpcWaveBossSuperChickCreateWave::send(this); }
