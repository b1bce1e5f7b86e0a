#pragma once
#include "engine/QelBase.h"
#include <cstdint>

// The base of every formation of the campaign. One wave object exists per
// running wave: the game controller creates it at the wave's start, asks it
// to show its title and to build its enemies, ticks it while the wave runs,
// asks it every server frame whether the wave is over, and asks it to clean
// up at the end. Subclasses set the presentation fields in their constructors
// and build their enemies in local_createWave, which runs on every machine.
class Wave : public QelBase {
public:
    // Music numbers of the game's streams; 0 keeps what plays.
    enum { MUSIC_NONE = 0, MUSIC_BOSS_FIGHT = 4 };
    static constexpr float DEFAULT_SCROLL_ANGLE = 1.5707964f;
    // Starfield speed per wave within the planet.
    static constexpr float STARFIELD_STEP = 25.0f;
    static constexpr float TITLE_SECONDS = 3.0f;
    static constexpr float CENTRE_ZONE_RADIUS = 100.0f;
    // Campaign variants run from 0 to 7.
    static constexpr int VARIANTS = 8;
    static bool isKnownVariant(int value) { return value >= 0 && value < VARIANTS; }

    Wave();
    ~Wave() override;
    const RuntimeClassRecord* getClass() const override;
    static const RuntimeClassRecord classRecord;

    // The QelBase part, then the boss flag (one bit), zoom and scroll angle
    // (4 raw bytes each), music and variant (compact ints). Text ids, the
    // clean-sweep flag and the starfield speed are set on every machine. A
    // variant outside 0..7 fails the packet.
    void netCopy(Packet* packet) override;
    // Replicates the new state number and runs local_onStateChange everywhere.
    void onStateChange() override;

    // True once no enemy counted itself as living this frame.
    virtual bool isComplete();
    // A variant outside 0..7 is logged and ignored: the wave keeps its own.
    virtual void local_setVariant(int newVariant);
    virtual void local_onStateChange() {}
    // The starfield speed and music of the wave, and its title lines.
    virtual void local_showTitle();
    // Builds the wave's enemies; every concrete wave has its own.
    virtual void local_createWave();
    // Deletes the wave's enemies, anchors, groups and path tracks.
    virtual void local_finish();
    // On clients: a safe or a danger zone sign at whole units of x and y.
    void client_createZoneSign(float x, float y, float z, float radius, bool bSafe);

    // The "SAFE ZONE" sign round the middle of the field, sent to the clients
    // by the waves whose title marks it.
    void showCentreSafeZone();
    // The "DANGER ZONE!" sign of that radius low in the field, 0.8 half
    // screen heights below the middle at the wave's zoom.
    void showLowDangerZone(float radius);
    // The solo player's ship says the text for its bubble's own time.
    static void say(int textId);

    void rpc_local_setVariant(int newVariant);
    void rpc_local_onStateChange();
    void rpc_local_showTitle();
    void rpc_local_createWave();
    void rpc_local_finish();
    void rpc_client_createZoneSign(float x, float y, float z, float radius, bool bSafe);

    int32_t headerText = 0;
    int32_t titleText = 0;
    int32_t subtitleText = 0;
    bool bCleanSweep = false;
    bool bBoss = false;
    float zoom = 1.0f;
    float starfieldSpeed = 0.0f;
    float scrollAngle = DEFAULT_SCROLL_ANGLE;
    int32_t music = MUSIC_NONE;
    int32_t variant = 0;
};
