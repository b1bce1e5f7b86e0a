#pragma once
#include "waves/WaveBoss.h"
#include <functional>

class PlayerObject;

// Campaign wave 10, the end of the first planet. An astronaut drifts in
// first; once it is gone the music fades, the ship boasts, the field zooms
// out with a cry and a shake, and the giant superchick drops in; its fight
// music starts 12.5 s later. The script is the wave's own state machine:
// 1 astronaut, 2 music fades, 3 boast, 4 cry and zoom, 5 boss, 6 fight
// music, 7 the fight. The wave cannot end before state 7.
class WaveBossSuperChick : public WaveBoss {
public:
    enum {
        STATE_ASTRONAUT = 1,
        STATE_FADE = 2,
        STATE_BOAST = 3,
        STATE_CRY = 4,
        STATE_BOSS = 5,
        STATE_FIGHT_MUSIC = 6,
        STATE_FIGHT = 7,
    };
    static constexpr double FADE_SECONDS = 2.0;
    static constexpr double BOAST_DELAY = 3.0;
    static constexpr double CRY_DELAY = 5.5;
    static constexpr double BOSS_DELAY = 3.0;
    static constexpr double FIGHT_MUSIC_DELAY = 12.5;
    static constexpr float CRY_ZOOM = 2.0f;
    // The zoom out takes 1 / rate seconds.
    static constexpr float CRY_ZOOM_RATE = 0.25f;
    static constexpr double REMINDER_SECONDS = 5.0;
    static constexpr const char* ASTRONAUT_CLASS = "Astronaut";
    static constexpr const char* BOSS_CLASS = "BossSuperchickA";
    // The registered name of the boss the wave sends; tests put a stand-in here.
    static const char* bossClass;

    // Whether the ship holds a satellite in one of its docks; set by the
    // class that docks satellites (false while none does).
    static std::function<bool(const PlayerObject&)> holdsSatellite;

    WaveBossSuperChick();
    const RuntimeClassRecord* getClass() const override;
    static const RuntimeClassRecord classRecord;

    // On the server: the astronaut's end moves the script on.
    void tick(double time, double dt) override;
    // The base's fields, then the script's state and time in it.
    void netCopy(Packet* packet) override;
    bool isComplete() override;
    void local_onStateChange() override;
    void local_showTitle() override;
    void local_createWave() override;

    void rpc_local_onStateChange();
    void rpc_local_showTitle();
    void rpc_local_createWave();

protected:
    Look look() const override;

private:
    void sendAstronaut();
    void cry();
    // The satellite-fire tip, when hints are on and the solo ship holds a satellite.
    void remindOfSatellites();
};
