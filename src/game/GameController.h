#pragma once
#include "app/ProtectedInt.h"
#include "app/Statistics.h"
#include "effects/ContextStarfield.h"
#include "engine/Context.h"
#include "engine/ContextBlender.h"
#include "engine/ObjectPointer.h"
#include "engine/TypedPointer.h"
#include "game/PlanetData.h"
#include "render/FloatRect.h"
#include "render/InterpolatedValue.h"
#include "waves/Wave.h"
#include "engine/Vector3.h"
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class PlayerInfo;
class GameObject;
class MessageArea;
class QelBase;
class SavePacket;

// The hub of a running game, reached through the current role's root object:
// the draw layers every game object is placed in, the two lists of
// collision-volume references that hits and crashes are tested against, the
// play field, the campaign position and difficulty, the statistics of the
// current wave and the profile's unlockables.
class GameController : public Context {
public:
    static constexpr int NUMPLANETS = 12;
    static constexpr int UNLOCKABLES = 20;
    static constexpr int LAYERS = 11;
    static constexpr int MESSAGE_LINES = 4;
    // The longest message text a client accepts.
    static constexpr int MESSAGE_LENGTH = 256;
    // The view a server may ask for, well beyond the campaign's (zooms 1 to 3,
    // turns and zooms over 1 to 4 seconds, shakes of up to 0.15 and up to 3
    // seconds): outside it the play field and the cameras cannot be drawn.
    static constexpr float MIN_ZOOM = 0.125f;
    static constexpr float MAX_ZOOM = 16.0f;
    static constexpr float MIN_VIEW_RATE = 1.0f / 64.0f;
    static constexpr float MAX_VIEW_RATE = 64.0f;
    static constexpr float MAX_SHAKE_STRENGTH = 1.0f;
    static constexpr float MAX_SHAKE_SECONDS = 10.0f;
    // The campaign flow's states; 0 is the engine's first state, which only a
    // resumed game passes through.
    enum {
        STATE_START = 1,
        STATE_PLANET_INTRO = 2,
        STATE_ARRIVAL = 3,
        STATE_CHAPTER = 4,
        STATE_WAVE_START = 5,
        STATE_WAVE_LAUNCH = 6,
        STATE_WAVE = 7,
        STATE_WAVE_DONE = 8,
        STATE_PROGRESS = 9,
        STATE_PLANET_DONE = 10,
        STATE_BETWEEN_PLANETS = 11,
        STATE_TRANSITION = 12,
        STATE_GAME_OVER = 13,
        STATE_GAME_OVER_TEXT = 14,
        STATE_CAMPAIGN_WON = 15,
        STATE_ENDING = 16,
        STATE_FINAL_TRANSITION = 17,
        STATE_SESSION_END = 18,
        STATES = 19,
    };
    static constexpr int WAVES = NUMPLANETS * PlanetData::WAVES_PER_PLANET;
    static constexpr int MEDALS = 15;
    // Bonus types the flow gives to the players.
    enum { BONUS_CHARITY = 7, BONUS_CLEAN_SWEEP = 9, BONUS_MEDALS = 11 };
    // What the last wave pays for every life and missile left.
    static constexpr int LIFE_BONUS = 25000;
    static constexpr int MISSILE_BONUS = 10000;
    // Edges of the ship's area inside the visible rectangle, scaled by the zoom ratio.
    static constexpr float SHIP_AREA_SIDE = 20.0f;
    static constexpr float SHIP_AREA_TOP = 30.0f;
    static constexpr float SHIP_AREA_BOTTOM = 35.0f;
    static constexpr float SHIP_AREA_GROWTH = 5.0f;
    static constexpr float OUTER_SCALE = 1.1f;
    static constexpr float BOTTOM_EDGE_MARGIN = 12.5f;
    // Non-essential enemies leave once no essential one has ticked for this long.
    static constexpr double NON_ESSENTIAL_GRACE = 2.0;
    static constexpr float DEBUG_VIEW_SCALE = 2.0f;
    // Debug drawing of the statistics while the engine's debug level has this bit.
    static constexpr int DEBUG_STATISTICS = 0x100;
    // The unlockables by index, as the profile numbers them.
    enum Unlockable {
        UNLOCKABLEDIFFICULTY2,
        UNLOCKABLEDAMAGEINDICATOR,
        UNLOCKABLEPOINTSINDICATOR,
        UNLOCKABLEPROGRESSINDICATOR,
        UNLOCKABLEFORKWEAPON,
        UNLOCKABLEALTERNATIVESUPER,
        UNLOCKABLEPLASMAWEAPON,
        UNLOCKABLEGATLINGWEAPON,
        UNLOCKABLEDOCKLEFT,
        UNLOCKABLEDOCKRIGHT,
        UNLOCKABLEDOCKREARLEFT,
        UNLOCKABLEDOCKREARRIGHT,
        UNLOCKABLEROVUZIDSPACESHIP,
        UNLOCKABLEWAVE0WEAPONS,
        UNLOCKABLEWAVE0SATELLITES,
        UNLOCKABLELEOTARDVORLENS,
        UNLOCKABLEDESTRUCTIONMETER,
        UNLOCKABLESPACESHIPCOLORGREEN,
        UNLOCKABLESPACESHIPCOLORORANGE,
        UNLOCKABLESPACESHIPCOLORBLUE,
    };

    GameController();
    ~GameController() override;
    const RuntimeClassRecord* getClass() const override;

    // The state number and age, the contexts and layers, the camera and
    // campaign values, the unlockables, the music, the cheat count and the
    // wave's destruction figures.
    void netCopy(Packet* packet) override;
    // Both cameras at their zoom at once; a client plays the music and takes
    // the planet's starfield.
    void netPostReplicate() override;
    // The rectangles, the enemy counters, the debug and cheat keys, parked
    // objects, the end of all players, flight time, then the children.
    void tickContents(double time, double dt) override;
    // Only the HUD on a shared machine's second view; else everything.
    void renderContents() override;
    // Replicates the new state number and runs local_onStateChange everywhere.
    void onStateChange() override;

    // The controller's block of a saved game, for writing and reading alike:
    // the campaign position, difficulty, progress values and cheat count; the
    // wave save (kind 0) also the planet's and the game's statistics.
    virtual void serializeSavegame(int kind, SavePacket* packet);
    // On every machine: the profile's difficulty and unlockables, the three
    // contexts, the holding node and the eleven layers; then the flow starts.
    virtual void local_setup();
    // One step of the campaign flow on entry to the state, on every machine.
    virtual void local_onStateChange();
    // The campaign position: wave, its planet and its place in the planet.
    void local_setWave(int newWave);
    // The allied gunship joins for a player drawn with the shared generator,
    // when the wingman is allowed and none flies yet.
    void local_createGunship();
    void local_removeGunship();
    // The world's zoom, reached in 1 / rate seconds; the starfield moves half
    // as far. A zoom or rate outside the view's bounds is refused.
    void local_setZoom(float newZoom, float rate);
    // The scroll direction turns the short way round in 1 / rate seconds; an
    // angle that is not a finite number, or a rate outside the view's bounds,
    // is refused.
    void local_setScrollAngle(float angle, float rate);
    void local_setMusic(int newMusic);
    void local_stopMusic(float seconds);
    // A strength or duration below 0 or above the view's bounds is refused.
    void client_shakeCamera(float strength, float seconds);
    // A text-table entry (textId >= 1) or the text given, on message line 1,
    // 2, 3 or 9 of the HUD; any other line is fatal.
    void local_setMessage(int line, int textId, const std::string& text, float seconds);
    // local_setMessage only on the client whose own player has that id.
    void client_setMessageForPlayer(uint32_t playerId, int line, int textId, const std::string& text, float seconds);
    // The object waits outside the world, invulnerable, for one frame.
    void local_parkObject(GameObject* object);
    // Every enemy in the play field once, on the server.
    void local_damageAllEnemies(GameObject* attacker, int amount, int damageKinds, float x, float y, float z);

    void rpc_local_setup();
    void rpc_local_onStateChange();
    void rpc_local_setWave(int newWave);
    void rpc_local_createGunship();
    void rpc_local_removeGunship();
    void rpc_local_setZoom(float newZoom, float rate);
    void rpc_local_setScrollAngle(float angle, float rate);
    void rpc_local_setMusic(int newMusic);
    void rpc_local_stopMusic(float seconds);
    void rpc_client_shakeCamera(float strength, float seconds);
    void rpc_local_setMessage(int line, int textId, const std::string& text, float seconds);
    void rpc_client_setMessageForPlayer(uint32_t playerId, int line, int textId, const std::string& text,
                                        float seconds);
    void rpc_local_parkObject(GameObject* object);
    void rpc_local_damageAllEnemies(GameObject* attacker, int amount, int damageKinds, float x, float y, float z);

    // The controller of the current role's root object, or null.
    static GameController* current();

    // The wave of the campaign table for the current wave index, registered
    // and replicated; null when this build has no class for it. An index
    // outside the table is fatal.
    virtual Wave* createWaveObject();
    // The class name and variant of a campaign wave (0..119); the name is
    // null outside the table.
    static const char* waveClassName(int waveIndex);
    static int waveVariant(int waveIndex);
    // A game read from a saved game starts with the chapter title of its planet.
    void resumeFromSave();
    // Server of a local one-player game: the medals the wave, planet and game
    // records earn go to the profile; the player is shown how many. Answers
    // that number.
    int awardMedals(bool bPlanetEnd, bool bGameEnd);
    // Server of a local one-player game: the records go to the profile, the
    // score to the high-score table, and the saved games that the end of the
    // game makes stale are dropped.
    void finalizeGame(bool bWon);
    // The wave save after every wave and the planet save at a planet's end,
    // as a local one-player game's server writes them.
    void saveProgress(bool bPlanetEnd);
    // Whether the medal of that index is earned by the records as they stand.
    bool isMedalEarned(int medal, bool bPlanetEnd, bool bGameEnd) const;

    // Make a catch-up power-up falling from the position for the player, and
    // the allied gunship for a player; set by the classes that build them.
    static std::function<QelBase*(Vector3 position, PlayerInfo* player)> makeCatchUpPowerup;
    static std::function<QelBase*(PlayerInfo* player)> makeGunship;

    // The play field at the target zoom: (-w zoom, h zoom, w zoom, -h zoom) with
    // w and h the halves of the screen size in whole pixels; y grows upwards.
    FloatRect getPlayfieldRect() const;
    // The world camera's eye distance over the default one (W / 2), over
    // viewScale; 1 / viewScale while there is no world camera.
    float getZoomRatio() const;
    // What the world camera shows (left, top, right, bottom); the play field
    // until that is worked out.
    FloatRect getVisibleRect() const;
    // Discards every reference of both volume lists whose volume has died.
    void pruneVolumeLists();
    // Pickups and eggs below this line are gone.
    float getBottomEdge() const;
    // A local one-player session with the in-game help on.
    bool hintsEnabled() const;
    // The per-wave progress bar: while a wave runs that has given its enemies
    // hit points, in a boss wave or when the profile has unlocked it.
    bool isProgressIndicatorShown() const;
    // Line 9 of the HUD, when hints are enabled.
    void showHint(int textId, const std::string& text, double seconds);
    // The only player's ship says it, in a local one-player session.
    void showPlayerSpeech(int textId, const std::string& text, double seconds);
    // The visible, ship and outer rectangles from the screen and the zoom ratio.
    void updateRectangles();
    // The HUD's message area of a line (1, 2, 3 or 9), or null while there is
    // no HUD.
    MessageArea* findMessenger(int line) const;
    // Server: whether an enemy shall carry a key now, from the 15-bit
    // generator given. Carriers come at most once per 30 s plus a random part
    // of a minute, half a minute or a quarter by difficulty; the game's first
    // success only starts that clock. Never with cheats.
    bool rollKeyCarrier(const std::function<int()>& rand15);

    static const RuntimeClassRecord classRecord;

    // The contexts and the eleven layers are the controller's parts: no
    // message may delete or move one alone, and a copy may not name others.
    TypedPointer<ContextStarfield> starfieldContext{this, TypedPointer<ContextStarfield>::HOLDS};
    TypedPointer<ContextBlender> worldContext{this, TypedPointer<ContextBlender>::HOLDS};
    TypedPointer<Context> hudContext{this, TypedPointer<Context>::HOLDS};
    TypedPointer<Wave> currentWave{this};
    TypedPointer<QelBase> backEffectLayer{this, TypedPointer<QelBase>::HOLDS};
    TypedPointer<QelBase> pickupLayer{this, TypedPointer<QelBase>::HOLDS};
    TypedPointer<QelBase> enemyBulletLayer{this, TypedPointer<QelBase>::HOLDS};
    TypedPointer<QelBase> trackLayer{this, TypedPointer<QelBase>::HOLDS};
    TypedPointer<QelBase> enemyLayer{this, TypedPointer<QelBase>::HOLDS};
    TypedPointer<QelBase> playerBulletLayer{this, TypedPointer<QelBase>::HOLDS};
    TypedPointer<QelBase> playerEffectLayer{this, TypedPointer<QelBase>::HOLDS};
    TypedPointer<QelBase> wingmanLayer{this, TypedPointer<QelBase>::HOLDS};
    TypedPointer<QelBase> satelliteLayer{this, TypedPointer<QelBase>::HOLDS};
    TypedPointer<QelBase> shipLayer{this, TypedPointer<QelBase>::HOLDS};
    TypedPointer<QelBase> frontEffectLayer{this, TypedPointer<QelBase>::HOLDS};
    QelBase enemyVolumeList;
    QelBase playerVolumeList;
    FloatRect visibleRect;
    FloatRect shipArea;
    FloatRect shipAreaGrown;
    FloatRect outerRect;
    bool unlocks[UNLOCKABLES] = {};
    bool bWingmanEnabled = false;
    int32_t essentialCount = 0;
    int32_t nonEssentialCount = 0;
    double timeWithoutEssential = 0.0;
    Statistics waveStats;
    Statistics planetStats;
    Statistics gameStats;
    int32_t wave = 0;
    int32_t planet = 0;
    int32_t waveInPlanet = 0;
    int32_t difficulty = 0;
    float waveProgress = 0.0f;
    float planetProgress = 0.0f;
    bool bResumed = false;
    PlanetData planetData;
    TypedPointer<QelBase> holdingNode{this, TypedPointer<QelBase>::HOLDS};
    TypedPointer<QelBase> gunship{this};
    int32_t music = 0;
    ProtectedInt cheatCount;
    InterpolatedValue scrollAngle;
    float zoom = 3.0f;
    float viewScale = 1.0f;
    double keyBlockTime = 0.0;
    // The HUD's bonus label list and its side (-1 left, +1 right), given by
    // the HUD when it is made; the list goes with the HUD.
    TypedPointer<QelBase> bonusLabels{this};
    int hudSide = -1;

private:
    // The eleven layers, bottom first.
    TypedPointer<QelBase>& layer(int index);
    // Every part the controller holds.
    std::vector<ObjectPointer*> heldParts();
    void tickDebugView();
    void takeHudParts();
    void renderDebugOverlay();
    void releaseParkedObjects();
    void tickCheatKeys();
    void checkAllPlayersOut();
    void checkWaveComplete();
    // The entry steps of each state of the flow.
    void enterStart();
    void enterPlanetIntro();
    void enterArrival();
    void enterChapter();
    void enterWaveStart();
    void enterWaveLaunch();
    void enterWaveDone();
    void enterProgress();
    void enterPlanetDone();
    void enterBetweenPlanets();
    void enterTransition();
    void enterGameOver();
    void enterGameOverText();
    void enterCampaignWon();
    void enterEnding();
    void enterFinalTransition();
    void enterSessionEnd();
    // A story stack of that type over the game on every machine.
    void showStoryStack(int type);
    // The power-ups that bring every player's weapon up to the planet's level.
    void giveCatchUpPowerups(const Wave& next);
    // This build has no class for the wave: the campaign ends with a message.
    void endAtMissingWave();
    // A stream or a sound of the resources, on clients.
    void playStream(const char* name);
    void playSound(const char* name);
    // The planet that the last cleared wave belonged to.
    int clearedPlanet() const;
    // Both cameras at the zoom's eye points, gliding over the seconds given
    // (at once for 0).
    void moveCamerasToZoom(double seconds);

    // The holding node and the wave have no parent in the tree; these follow
    // them so that the controller never ends one twice.
    ObjectPointer holdingLink{this};
    ObjectPointer waveLink{this};
};
