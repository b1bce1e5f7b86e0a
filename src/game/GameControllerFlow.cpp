// The campaign flow: the states from a planet's introduction through its
// waves, saves and the transition to the next planet, to game over or the
// victory; and the medals given at the end of a planet or a game.

#include "game/GameController.h"
#include "engine/TreeLimits.h"
#include "effects/OverlayStack.h"
#include "engine/ContextManager.h"
#include "engine/ContextStackServices.h"
#include "engine/ErrorManager.h"
#include "engine/ResourceManager.h"
#include "engine/RuntimeClassManager.h"
#include "engine/Utilities.h"
#include "player/PlayerObject.h"
#include "player/Weapon.h"
#include "render/Sound.h"
#include "render/SoundStream.h"
#include "app/Global.h"
#include "effects/ContextStarfield.h"
#include "engine/NetRole.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "engine/SavePacket.h"
#include "engine/RefusedCall.h"
#include "engine/ServerScope.h"
#include "game/MyRootObject.h"
#include "game/PlayerInfo.h"
#include "text/Language.h"
#include "text/TextIds.h"
#include "waves/Wave.h"
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// The delay handed to gotoState when a state should follow at once: enterStart and enterEnding use
// it to pass straight on.
constexpr double FIRST_STEP = 0.001;
// How long the chapter title, the planet name and the planet-clear lines stay on the HUD.
constexpr float TITLE_SECONDS = 3.0f;
// Seconds over which the music fades at the end of a planet, before a planet's last wave and at
// game over.
constexpr float MUSIC_FADE = 2.0f;
// A rate for local_setZoom and local_setScrollAngle, which reach their target in 1 / rate seconds:
// 0.25 gives a slow four-second turn between planets.
constexpr float SLOW_TURN = 0.25f;
// 1 / 3 gives a three-second turn and zoom, the same length as the gap before the wave launches.
constexpr float WAVE_TURN = 1.0f / 3.0f;
// Starfield speed while the ships arrive at a planet.
constexpr float ARRIVAL_SPEED = 25.0f;
// Starfield speed while a planet is left through hyperspace.
constexpr float HYPERSPACE_SPEED = 3000.0f;
constexpr double HINT_SECONDS = 3.0;
constexpr double TIP_SECONDS = 5.0;
// Catch-up power-ups fall from this far above the play field's top.
constexpr float POWERUP_DROP_HEIGHT = 50.0f;
// Catch-up power-ups fall only in the middle 80% of the play field's width.
constexpr float POWERUP_SPREAD = 0.8f;
// A boss wave raises the weapon level the catch-up power-ups bring players up to by this many
// steps.
constexpr int BOSS_POWER_BONUS = 3;
// The story stack of the campaign's end; 1 to 12 come before each planet.
constexpr int ENDING_STORY = 13;

// True only on the server of a GAME_LOCAL game while the global application state exists; the
// profile, medals, saves and high scores are touched only then.
bool isLocalOnePlayerServer()
{
    NetRole* role = theRole();
    return role && role->isServer() && role->gameType == NetRole::GAME_LOCAL && global;
}

// The settings hold two entries per binding, and the name comes from the first; an empty string
// when there is no input system or that key code lies outside the key slots.
std::string keyName(int binding)
{
    // Without global state the code is 0, which still passes the range check below.
    int code = global ? global->settings.keyBindings[binding * 2] : 0;
    if (!qel->pQelInput || code < 0 || code >= QelInput::KEY_SLOTS)
        return std::string();
    return qel->pQelInput->keyNames[code];
}

// The record of the game's players, walked in order.
template <class F> void forEachPlayer(F&& change)
{
    // Walks the children of the root's player list in order, skipping nodes that are not
    // PlayerInfo or are marked removed; without a root or list it does nothing.
    MyRootObject* root = MyRootObject::current();
    for (BasicLink* node = root && root->playerInfoList ? root->playerInfoList->firstChild : nullptr; node;
         node = node->nextSibling)
        if (auto* player = dynamic_cast<PlayerInfo*>(node); player && !node->bRemoved)
            change(*player);
}

// Only clients with a context manager, its services and a ring effect pass the level on; elsewhere
// the call does nothing.
void setRingTarget(float level)
{
    ContextManager* manager = global ? global->contextManager : nullptr;
    if (isClientRole() && manager && manager->pServices && manager->pRingEffect)
        manager->pServices->setRingTargetLevel(manager->pRingEffect, level);
}

// The only player of a local one-player game, or null while none has joined.
PlayerInfo* soloPlayer()
{
    // Null as soon as the root counts any other number of players than one, so per-player saves
    // and bonuses never go to one of several players.
    MyRootObject* root = MyRootObject::current();
    return root && root->countPlayers() == 1 ? root->findVadePlayerInfo() : nullptr;
}

// Plain float division; each caller first requires the whole to be at least 10, so it is never
// zero here.
float ratio(const MaskedInt& part, const MaskedInt& whole)
{
    return static_cast<float>(part.get()) / static_cast<float>(whole.get());
}

}

// The table's class name is looked up by code name; an index outside the table is fatal, a name
// without a class gives null. The new wave is registered, then given its variant, then
// post-replicated, then told it is loaded, in that order.
Wave* GameController::createWaveObject()
{
    const char* className = waveClassName(wave);
    if (!className)
        fatalError("GameController::createWaveObject", "Unknown wave.");
    const RuntimeClassRecord* kind = RuntimeClassManager::getInstance().findByCodeName(className);
    Wave* next = kind ? kind->create<Wave>() : nullptr;
    if (!next)
        return nullptr;
    theRole()->registerObject(next, 0);
    next->rpc_local_setVariant(waveVariant(wave));
    next->rpc_netPostReplicate();
    next->rpc_local_onLoaded();
    return next;
}

// bResumed later keeps the first planet's fire hint away; the flow passes through state 0, which
// has no entry step, and reaches the chapter after 3 seconds.
void GameController::resumeFromSave()
{
    bResumed = true;
    gotoState(0, 0.0);
    gotoState(STATE_CHAPTER, 3.0);
}

// The new state number goes out before the entry step, so that every machine runs the step for the
// same state.
void GameController::onStateChange()
{
    rpc_local_setStateValue(state);
    rpc_local_onStateChange();
}

// Entry steps indexed by state number: state 8 runs enterWaveDone. State 0 and STATE_WAVE have
// none, so entering them does nothing here.
void GameController::local_onStateChange()
{
    using Step = void (GameController::*)();
    static constexpr Step STEPS[STATES] = {
        nullptr,
        &GameController::enterStart,
        &GameController::enterPlanetIntro,
        &GameController::enterArrival,
        &GameController::enterChapter,
        &GameController::enterWaveStart,
        &GameController::enterWaveLaunch,
        nullptr,
        &GameController::enterWaveDone,
        &GameController::enterProgress,
        &GameController::enterPlanetDone,
        &GameController::enterBetweenPlanets,
        &GameController::enterTransition,
        &GameController::enterGameOver,
        &GameController::enterGameOverText,
        &GameController::enterCampaignWon,
        &GameController::enterEnding,
        &GameController::enterFinalTransition,
        &GameController::enterSessionEnd,
    };
    // A state number outside the table, as a bad message could carry, is ignored rather than
    // indexed.
    if (state < 0 || state >= STATES || !STEPS[state])
        return;
    Step step = STEPS[state];
    (this->*step)();
}

void GameController::enterStart() { gotoState(STATE_PLANET_INTRO, FIRST_STEP); }

// Builds the overlay stack, registers it, gives it its type, post-replicates and loads it, then
// makes it the root's context overlay; without a root nothing is made.
void GameController::showStoryStack(int type)
{
    MyRootObject* root = MyRootObject::current();
    if (!root)
        return;
    auto* stack = new OverlayStack;
    theRole()->registerObject(stack, 0);
    stack->rpc_local_setType(type);
    stack->rpc_netPostReplicate();
    stack->rpc_local_onLoaded();
    root->rpc_local_setContextOverlay(stack);
}

// Story stacks 1 to 12 belong to planets 0 to 11. The gunship leaves and the player bullets are
// cleared, the view returns to zoom 1 facing HALF_PI over four seconds, and the starfield takes
// the planet's style only while planet is below NUMPLANETS.
void GameController::enterPlanetIntro()
{
    showStoryStack(planet + 1);
    rpc_local_removeGunship();
    if (playerBulletLayer)
        playerBulletLayer->rpc_local_deleteChildren();
    rpc_local_setZoom(1.0f, SLOW_TURN);
    rpc_local_setScrollAngle(ContextStarfield::HALF_PI, SLOW_TURN);
    if (starfieldContext && planet < NUMPLANETS)
        starfieldContext->rpc_local_setStyle(planetData.getStarfieldStyle(planet));
    gotoState(STATE_ARRIVAL, 1.0);
}

// On the first planet, LAN and internet games show the chat-key tip and every game the fly-around
// hint. From the second planet on, the engine-stop sound plays when the planet just left was left
// through hyperspace.
void GameController::enterArrival()
{
    if (starfieldContext)
        starfieldContext->rpc_local_setSpeed(ARRIVAL_SPEED, false);
    NetRole* role = theRole();
    if (planet == 0) {
        if (role->gameType == NetRole::GAME_LAN || role->gameType == NetRole::GAME_INTERNET) {
            int chat = global ? global->settings.chatKey : 0;
            // A chat key of 0 or beyond the key slots gives an empty key name in the tip.
            std::string name = qel->pQelInput && chat > 0 && chat < QelInput::KEY_SLOTS ? qel->pQelInput->keyNames[chat]
                                                                                       : std::string();
            rpc_local_setMessage(9, 0, formatString(qel->pLanguage->text(textid::TIPCHAT), name.c_str()), 4.0f);
        }
        showHint(0,
                 formatString(qel->pLanguage->text(textid::TIPFLYAROUND), keyName(PlayerInfo::BINDING_UP).c_str(),
                              keyName(PlayerInfo::BINDING_DOWN).c_str(), keyName(PlayerInfo::BINDING_LEFT).c_str(),
                              keyName(PlayerInfo::BINDING_RIGHT).c_str()),
                 HINT_SECONDS);
    }
    // planet - 1 is the same index enterBetweenPlanets used as the cleared planet, so this stop
    // sound answers the hyperspace engine sound started there.
    if (planet >= 1 && planetData.enterHyperspace(planet - 1))
        playSound("hyperspaceEngineStop");
    gotoState(STATE_CHAPTER, 3.0);
}

void GameController::enterChapter()
{
    // Chapters are shown one-based: planet 0 is chapter 1, and the name's text id is PLANETNAME0
    // offset by the planet.
    rpc_local_setMessage(1, 0, formatString(qel->pLanguage->text(textid::CHAPTERX), planet + 1), TITLE_SECONDS);
    rpc_local_setMessage(2, textid::PLANETNAME0 + planet, "", TITLE_SECONDS);
    rpc_local_setMusic(planetData.getPlanetMusic(planet));
    if (planet == 0 && !bResumed) {
        // Only buttons 0 to 2 have a text; any other setting is pulled into that range before
        // picking one.
        int button = global ? std::clamp(global->settings.mouseButtons[0], 0, 2) : 0;
        showHint(0,
                 formatString(qel->pLanguage->text(textid::TIPFIRE),
                              qel->pLanguage->text(textid::ENUMCONTROLSMOUSEBUTTON0 + button),
                              keyName(PlayerInfo::BINDING_FIRE).c_str()),
                 HINT_SECONDS);
    }
    // The gunship joins from the second planet on; local_createGunship checks the wingman setting
    // itself, so only the speech needs the check here.
    if (planet == 1) {
        if (bWingmanEnabled)
            showPlayerSpeech(textid::BUBBLECOVERME, "", 3.0);
        rpc_local_createGunship();
    }
    gotoState(STATE_WAVE_START, 4.0);
}

// The old wave is unlinked from currentWave and waveLink before it is destroyed, so neither ever
// names a destroyed wave. A missing wave class ends the campaign instead of launching.
void GameController::enterWaveStart()
{
    if (Wave* previous = currentWave) {
        currentWave = nullptr;
        waveLink.set(nullptr);
        previous->destroy();
    }
    currentWave = createWaveObject();
    if (!currentWave) {
        endAtMissingWave();
        return;
    }
    waveLink.set(currentWave);
    treelimits::keep(this, currentWave);
    currentWave->rpc_local_showTitle();
    rpc_local_setScrollAngle(currentWave->scrollAngle, WAVE_TURN);
    rpc_local_setZoom(currentWave->zoom, WAVE_TURN);
    if (starfieldContext)
        starfieldContext->rpc_local_setSpeed(currentWave->starfieldSpeed, false);
    // A wave music of 0 keeps the planet's music playing.
    if (currentWave->music != 0)
        rpc_local_setMusic(currentWave->music);
    giveCatchUpPowerups(*currentWave);
    gotoState(STATE_WAVE_LAUNCH, 3.0);
}

// The title of the wave, a plain line for the player (the log names the class
// this build lacks), and the end of the session; the saved game stays for a
// later build.
void GameController::endAtMissingWave()
{
    // Waves are shown one-based, so index 0 appears as wave 1.
    const char* name = waveClassName(wave);
    std::string text = formatString("Wave %d (%s) is not in this version yet: the campaign ends here.", wave + 1,
                                    name ? name : "?");
    theRole()->consoleLine("GameController::local_onStateChange", text);
    qelLog("GameController::createWaveObject", "%s", text.c_str());
    rpc_local_setMessage(1, 0, formatString(qel->pLanguage->text(textid::WAVEX), wave + 1), 7.0f);
    rpc_local_setMessage(3, 0, "This wave is not in this version yet: the campaign ends here.", 7.0f);
    // The final transition follows after 8 seconds, just after the 7-second messages have gone.
    gotoState(STATE_FINAL_TRANSITION, 8.0);
}

// Nothing falls unless a builder is set. Target level is (planet + 1) / 2 in integer division,
// plus 3 in a boss wave: on planet 4, 5 / 2 = 2, so a player at level 0 gets two power-ups, or
// five in a boss wave.
void GameController::giveCatchUpPowerups(const Wave& next)
{
    if (!makeCatchUpPowerup)
        return;
    // A player without a ship or weapon counts as level 0 and gets the full number.
    int target = (planet + 1) / 2 + (next.bBoss ? BOSS_POWER_BONUS : 0);
    FloatRect field = getPlayfieldRect();
    NetRole* role = theRole();
    forEachPlayer([&](PlayerInfo& player) {
        auto* ship = static_cast<PlayerObject*>(player.ship.get());
        int level = ship && ship->weapon ? ship->weapon->powerLevel : 0;
        if (level >= target)
            return;
        for (int i = level; i < target; ++i) {
            // The x coordinate starts at 0.8 times the field's left edge and adds a random part,
            // drawn from the role's generator, of the width between 0.8 times each edge.
            float x = POWERUP_SPREAD * field.x0 + role->random.getF(POWERUP_SPREAD * field.x1 - POWERUP_SPREAD * field.x0);
            // The play field's y0 is its top, since y grows upwards, so power-ups start 50 units
            // above the visible field.
            QelBase* powerup = makeCatchUpPowerup(Vector3{x, field.y0 + POWERUP_DROP_HEIGHT, 0.0f}, &player);
            if (powerup && pickupLayer)
                pickupLayer->rpc_local_addChild(powerup);
        }
        // The charity bonus goes once to each player who was below the target, however many
        // power-ups fell.
        player.rpc_local_giveBonus(BONUS_CHARITY, 0);
    });
}

// The essential-enemy clock starts from zero at each launch, so the non-essential grace never
// carries over from the last wave.
void GameController::enterWaveLaunch()
{
    timeWithoutEssential = 0.0;
    // The server makes the wave before it launches it, and so does every
    // client that follows it; a launch without one comes from a message this
    // machine cannot follow.
    if (!currentWave) {
        refuseCall("GameController::local_onStateChange", "wave %d launched without its wave object", wave + 1);
        return;
    }
    currentWave->rpc_local_createWave();
    gotoState(STATE_WAVE, 0.1);
}

// The wave finishes before the campaign moves on. The clean-sweep bonus goes to every player when
// the wave allows it and its spawn and kill counts match, carrying the kill count.
void GameController::enterWaveDone()
{
    if (currentWave) {
        currentWave->rpc_local_finish();
        if (currentWave->bCleanSweep && waveStats.enemiesSpawned.get() == waveStats.enemiesKilled.get()) {
            int killed = waveStats.enemiesKilled.get();
            forEachPlayer([&](PlayerInfo& player) { player.rpc_local_giveBonus(BONUS_CLEAN_SWEEP, killed); });
        }
    }
    // From here wave, planet and waveInPlanet describe the next wave, which the branches below and
    // enterProgress rely on.
    rpc_local_setWave(wave + 1);
    // Progress runs over the 120 waves and 12 planets: after wave index 59, wave 60 gives 60 /
    // 119, about 0.50; past the end both clamp to 1.
    waveProgress = std::clamp(static_cast<float>(wave) / 119.0f, 0.0f, 1.0f);
    planetProgress = std::clamp(static_cast<float>(planet) / 11.0f, 0.0f, 1.0f);
    theRole()->consoleLine("GameController::local_onStateChange", formatString("Wave is now %d", wave));
    waveStats.wavesFlown.add(1);
    // Checked first, so the game's end wins over the planet end it also is. Each player scores
    // 25000 per life and 10000 per missile left: 3 lives and 2 missiles give 95000.
    if (planet == NUMPLANETS) {
        forEachPlayer([](PlayerInfo& player) {
            player.rpc_local_addScore(LIFE_BONUS * player.lives.get());
            player.rpc_local_addScore(MISSILE_BONUS * player.missiles.get());
        });
        rpc_local_stopMusic(MUSIC_FADE);
        gotoState(STATE_PROGRESS, 3.0);
    } else if (waveInPlanet == 0) {
        rpc_local_stopMusic(MUSIC_FADE);
        gotoState(STATE_PLANET_DONE, 3.0);
    } else if (waveInPlanet == 9) {
        rpc_local_stopMusic(MUSIC_FADE);
        gotoState(STATE_PROGRESS, 3.0);
    } else {
        gotoState(STATE_PROGRESS, 1.5);
    }
}

// Wave statistics go into the planet and game totals before the medals read them, and are reset
// only after.
void GameController::enterProgress()
{
    bool bPlanetEnd = waveInPlanet == 0;
    bool bGameEnd = planet == NUMPLANETS;
    planetStats.merge(waveStats);
    gameStats.merge(waveStats);
    bool bClean = cheatCount.get() == 0;
    if (isLocalOnePlayerServer() && bClean) {
        // setWave has already moved wave on, so the wave just flown is wave - 1, clamped to the
        // profile's table.
        int flown = std::clamp(wave - 1, 0, ProfileData::WAVES - 1);
        global->profileManager.current().waveStats[difficulty][flown].merge(waveStats);
    }
    // Any cheat use withholds all medals and the profile's wave statistics.
    if (bClean)
        awardMedals(bPlanetEnd, bGameEnd);
    waveStats.reset();
    if (bPlanetEnd)
        planetStats.reset();
    // At the game's end finalizeGame replaces the save; no wave or planet save is written.
    if (bGameEnd) {
        finalizeGame(true);
        gotoState(STATE_CAMPAIGN_WON, 1.0);
        return;
    }
    saveProgress(bPlanetEnd);
    gotoState(bPlanetEnd ? STATE_BETWEEN_PLANETS : STATE_WAVE_START, 1.0);
}

// The wave save is always written, the planet save only at a planet's end. Each kind gets its own
// packet filled by the controller, then the player; a packet with an error is logged and skipped,
// and the next kind is still tried.
void GameController::saveProgress(bool bPlanetEnd)
{
    if (!isLocalOnePlayerServer())
        return;
    NetRole* role = theRole();
    ProfileData& profile = global->profileManager.current();
    PlayerInfo* player = soloPlayer();
    if (!player)
        return;
    struct Save {
        int kind;
        const char* what;
        int position;
    };
    const Save saves[] = {{ProfileData::SAVEGAME_WAVE, "WAVE", wave}, {ProfileData::SAVEGAME_PLANET, "PLANET", planet}};
    for (const Save& save : saves) {
        // The planet save comes second in the list, so stopping here only skips it.
        if (save.kind == ProfileData::SAVEGAME_PLANET && !bPlanetEnd)
            break;
        role->consoleLine("GameController::local_onStateChange",
                          formatString("Saving progress: %s (%d)", save.what, save.position));
        SavePacket packet(0, -1);
        serializeSavegame(save.kind, &packet);
        player->serializeSavegame(save.kind, &packet);
        if (packet.hasError()) {
            qelLog("GameController::saveProgress", "Saved game not written: %s.", packet.getError());
            continue;
        }
        profile.saveSavegamePacket(save.kind, &packet);
    }
    // The profile that points to the saved game is written with it, so that a
    // crash right after the save leaves a profile that resumes it.
    global->profileManager.save();
}

// planet already names the next planet when this is read; the maximum with 0 keeps the first
// planet's index from going negative.
int GameController::clearedPlanet() const { return std::max(planet - 1, 0); }

void GameController::enterPlanetDone()
{
    int cleared = clearedPlanet();
    playStream("soundMinorWin");
    // The speech plays only after the first planet is cleared.
    if (cleared == 0)
        showPlayerSpeech(textid::BUBBLEDOMINANTSPECIES, "", 4.0);
    rpc_local_setMessage(2, textid::WAVESYSTEMCLEAR, "", TITLE_SECONDS);
    if (planetData.enterHyperspace(cleared))
        rpc_local_setMessage(3, textid::WAVESYSTEMCLEARB, "", TITLE_SECONDS);
    gotoState(STATE_PROGRESS, 3.0);
}

// A planet left through hyperspace gets the level view, the fast starfield and the engine sound,
// and two more seconds before the transition (7 instead of 5).
void GameController::enterBetweenPlanets()
{
    int cleared = clearedPlanet();
    std::string tip = planetData.getPlanetTip(cleared);
    if (!tip.empty())
        showHint(0, tip, TIP_SECONDS);
    if (planetData.enterHyperspace(cleared)) {
        rpc_local_setZoom(1.0f, SLOW_TURN);
        rpc_local_setScrollAngle(ContextStarfield::HALF_PI, SLOW_TURN);
        if (starfieldContext)
            starfieldContext->rpc_local_setSpeed(HYPERSPACE_SPEED, true);
        playSound("hyperspaceEngine");
        gotoState(STATE_TRANSITION, 7.0);
        return;
    }
    rpc_local_setScrollAngle(ContextStarfield::HALF_PI, SLOW_TURN);
    gotoState(STATE_TRANSITION, 5.0);
}

// Raises the ring effect on clients and loops the flow back to the next planet's introduction.
void GameController::enterTransition()
{
    setRingTarget(1.0f);
    gotoState(STATE_PLANET_INTRO, 2.0);
}

// A lost game keeps the planet save, since finalizeGame clears it only on a win.
void GameController::enterGameOver()
{
    finalizeGame(false);
    rpc_local_stopMusic(MUSIC_FADE);
    gotoState(STATE_GAME_OVER_TEXT, 3.0);
}

void GameController::enterGameOverText()
{
    rpc_local_setMessage(2, textid::GAMEOVER, "", 7.0f);
    playStream("soundGameOver");
    std::string tip = planetData.getGameOverTip(planet, waveInPlanet);
    if (!tip.empty())
        showHint(0, tip, TIP_SECONDS);
    gotoState(STATE_FINAL_TRANSITION, 10.0);
}

void GameController::enterCampaignWon()
{
    playStream("soundMinorWin");
    rpc_local_setMessage(2, textid::WAVEEXCELLENT, "", 6.0f);
    gotoState(STATE_ENDING, 10.0);
}

// The ending story stack appears and the session end follows at once; the stack stays over the
// game as the root's overlay.
void GameController::enterEnding()
{
    showStoryStack(ENDING_STORY);
    gotoState(STATE_SESSION_END, FIRST_STEP);
}

void GameController::enterFinalTransition()
{
    setRingTarget(1.0f);
    gotoState(STATE_SESSION_END, 2.0);
}

// Only the quit reason is set; leaving the session follows from it.
void GameController::enterSessionEnd() { theRole()->quitReason = NetRole::QUIT_GAMEOVER; }

// Nothing plays on a server or a silent role; the resource is looked up by name.
void GameController::playStream(const char* name)
{
    if (!isClientRole() || theRole()->bSilent)
        return;
    clientPlayStream(static_cast<SoundStream*>(qel->pResourceManager->find(name, true)));
}

void GameController::playSound(const char* name)
{
    if (!isClientRole() || theRole()->bSilent)
        return;
    clientPlaySound(static_cast<Sound*>(qel->pResourceManager->find(name, true)));
}

// At most one gunship at a time. It goes to a random player, or to null without a root, and is
// added to the wingman layer only when the builder returned one.
void GameController::local_createGunship()
{
    if (gunship || !bWingmanEnabled || !makeGunship)
        return;
    MyRootObject* root = MyRootObject::current();
    gunship = makeGunship(root ? root->findRandomPlayerInfo() : nullptr);
    if (gunship && wingmanLayer)
        wingmanLayer->rpc_local_addChild(gunship);
}

// The pointer is cleared before destruction, so a second call finds no gunship and does nothing.
void GameController::local_removeGunship()
{
    if (!gunship)
        return;
    QelBase* leaving = gunship;
    gunship = nullptr;
    leaving->destroy();
}

// ---------------------------------------------------------------------------
// Medals and the end of a game.

bool GameController::isMedalEarned(int medal, bool bPlanetEnd, bool bGameEnd) const
{
    const Statistics& w = waveStats;
    const Statistics& p = planetStats;
    const Statistics& g = gameStats;
    // The whole-game medals need at least 119 waves in the game totals as well as the game's end.
    bool bWholeGame = bGameEnd && g.wavesFlown.get() >= 119;
    // Medals 0 to 3 are judged on every wave, 4 to 8 only at a planet's end, 9 to 11 over the
    // whole game, and 12 to 14 at the game's end for difficulties 0, 1 and 2. With 20 shots fired,
    // 18 hits give 0.9 and earn medal 2; 17 give 0.85 and do not.
    switch (medal) {
    case 0: return w.largestMultikill.get() >= 30;
    case 1: return w.coinsSpawned.get() >= 10 && ratio(w.coinsCollected, w.coinsSpawned) >= 0.9f;
    case 2: return w.shotsFired.get() >= 10 && ratio(w.shotsImpacted, w.shotsFired) >= 0.9f;
    case 3: return w.foodSpawned.get() >= 10 && ratio(w.foodCollected, w.foodSpawned) >= 0.9f;
    case 4: return bPlanetEnd && p.enemiesSpawned.get() >= 10 && ratio(p.enemiesKilled, p.enemiesSpawned) >= 0.9f;
    case 5: return bPlanetEnd && p.livesLost.get() == 0;
    case 6: return bPlanetEnd && p.missilesUsed.get() == 0;
    case 7: return bPlanetEnd && p.satelliteShotsFired.get() == 0;
    case 8: return bPlanetEnd && p.powerupsSpawned.get() > 0 && p.powerupsCollected.get() == 0;
    case 9: return bWholeGame && g.missilesUsed.get() == 0;
    case 10: return bWholeGame && g.satelliteShotsFired.get() == 0;
    case 11: return bWholeGame && g.livesLost.get() == 0;
    case 12:
    case 13:
    case 14: return bGameEnd && difficulty == medal - 12;
    default: return false;
    }
}

// Each earned medal adds one to its count in the current profile; the sole player, if there is
// one, gets one medal bonus carrying the total.
int GameController::awardMedals(bool bPlanetEnd, bool bGameEnd)
{
    if (!isLocalOnePlayerServer())
        return 0;
    ProfileData& profile = global->profileManager.current();
    int earned = 0;
    for (int medal = 0; medal < MEDALS; ++medal) {
        if (!isMedalEarned(medal, bPlanetEnd, bGameEnd))
            continue;
        profile.medalCounts[medal].add(1);
        ++earned;
    }
    if (PlayerInfo* player = soloPlayer(); earned > 0 && player) {
        ServerScope server;
        player->rpc_local_giveBonus(BONUS_MEDALS, earned);
    }
    return earned;
}

// The console line is written on every machine; everything after it only on the server of a local
// game. The mission counts go into the wave statistics and from there into the planet and game
// totals.
void GameController::finalizeGame(bool bWon)
{
    NetRole* role = theRole();
    role->consoleLine("GameController::finalizeGame", "Finalizing game.");
    if (!isLocalOnePlayerServer())
        return;
    waveStats.missionsFlown.add(1);
    if (bWon)
        waveStats.missionsCompleted.add(1);
    planetStats.merge(waveStats);
    gameStats.merge(waveStats);
    ProfileData& profile = global->profileManager.current();
    bool bClean = cheatCount.get() == 0;
    // Career and per-wave profile statistics need a cheat-free game; wave is not moved on here,
    // unlike in enterProgress, so it indexes the profile table directly.
    if (bClean) {
        profile.careerStats.merge(gameStats);
        profile.waveStats[difficulty][std::clamp(wave, 0, ProfileData::WAVES - 1)].merge(waveStats);
    }
    PlayerInfo* player = soloPlayer();
    int score = player ? player->score.get() : 0;
    // The score is entered even after cheats, with the cheat-free flag passed along; the slot it
    // took is kept on the profile manager.
    global->profileManager.newHighScoreSlot =
        global->settings.insertHighScore(profile.profileName, score, wave + 1, difficulty, bClean);
    // The wave save is always spent; the planet save only on a win, so a lost game can still
    // restart at its planet.
    profile.bSavedGame[ProfileData::SAVEGAME_WAVE] = 0;
    if (bWon)
        profile.bSavedGame[ProfileData::SAVEGAME_PLANET] = 0;
    // The entered score and the spent saved game are on disk at once.
    global->settings.save();
    global->profileManager.save();
}
