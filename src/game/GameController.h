#pragma once
#include "app/ProtectedInt.h"
#include "app/Statistics.h"
#include "engine/Context.h"
#include "render/FloatRect.h"
#include <cstdint>

class ContextBlender;

// The hub of a running game, reached through the current role's root object:
// the draw layers every game object is placed in, the two lists of
// collision-volume references that hits and crashes are tested against, the
// play field, the campaign position and difficulty, the statistics of the
// current wave and the profile's unlockables.
class GameController : public Context {
public:
    static constexpr int NUMPLANETS = 12;
    static constexpr int UNLOCKABLES = 20;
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
    const RuntimeClassRecord* getClass() const override;

    // The controller of the current role's root object, or null.
    static GameController* current();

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

    static const RuntimeClassRecord classRecord;

    ContextBlender* worldContext = nullptr;
    QelBase* backEffectLayer = nullptr;
    QelBase* pickupLayer = nullptr;
    QelBase* enemyBulletLayer = nullptr;
    QelBase* trackLayer = nullptr;
    QelBase* enemyLayer = nullptr;
    QelBase* playerBulletLayer = nullptr;
    QelBase* playerEffectLayer = nullptr;
    QelBase* wingmanLayer = nullptr;
    QelBase* satelliteLayer = nullptr;
    QelBase* shipLayer = nullptr;
    QelBase* frontEffectLayer = nullptr;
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
    QelBase* holdingNode = nullptr;
    int32_t music = 0;
    ProtectedInt cheatCount;
    float zoom = 3.0f;
    float viewScale = 1.0f;
    double keyBlockTime = 0.0;
};
