#pragma once
#include "player/Satellite.h"
#include "player/SoundLoop.h"
#include <vector>

class Quad;

class Bullet;

// The base of the satellites a ship can dock. The server decides when a
// docked satellite fires: while its ship plays and its player holds the
// satellite-fire control, after a warm-up, a fresh burst no sooner than
// firstShotDelay after the previous shot and then one shot per repeatInterval.
// Every shot counts against the ammunition; the last one ends the satellite.
class SatelliteArmed : public Satellite {
public:
    SatelliteArmed();
    ~SatelliteArmed() override;
    const RuntimeClassRecord* getClass() const override;

    // The server's firing decision, then the Satellite part; clients move
    // the loops and the gauge along.
    void tick(double time, double dt) override;
    // The Satellite part, then shotsFired.
    void netCopy(Packet* packet) override;
    void netPostReplicate() override;
    // The Satellite part, then the gauge.
    void render() override;
    bool hasSaneState() const override;

    // Senders of the matching local_ calls.
    virtual void fire();
    virtual void engage();
    virtual void disengage();
    virtual void startFiring();
    virtual void stopFiring();
    // Counts the shot; the server ends a satellite whose ammunition is spent.
    virtual void local_fire(float x, float y, float z, float angle);
    // The fire call and every kind's copy of it: the muzzle travels as x and
    // y, and arrives in the playing-field plane.
    template <class Kind> static void fireAt(Kind& satellite, Vector3 at, float angle)
    {
        satellite.local_fire(at.x, at.y, at.z, angle);
    }
    virtual void local_engage() {}
    virtual void local_disengage() {}
    virtual void local_startFiring() {}
    virtual void local_stopFiring() {}

    int remainingShots() const { return ammo - shotsFired; }
    // The frame of a gauge of count frames as the ammunition runs down.
    int gaugeFrame(int count) const;

    void rpc_local_fire(float x, float y, float z, float angle);
    void rpc_local_engage();
    void rpc_local_disengage();
    void rpc_local_startFiring();
    void rpc_local_stopFiring();

    static const RuntimeClassRecord classRecord;

    double warmUpTime = 0.0;
    double repeatInterval = 1.0;
    double firstShotDelay = 0.1;
    int32_t ammo = 1;
    double lastShotTime = 0.0;
    double heldTime = 0.0;
    double engagedTime = 0.0;
    bool bFiring = false;
    int32_t shotsFired = 0;
    // The fire loop of the kinds that have one.
    SoundLoop fireLoop;
    // The frames of the satellite's picture and of its ammunition gauge; a
    // kind without a gauge has no gauge frames.
    std::vector<Quad*> bodyFrames;
    std::vector<Quad*> gaugeFrames;
    Renderable gauge;

protected:
    // Registers, launches (through launch), announces and lays out a bullet
    // of the satellite's owner.
    template <class B, class Launch> void shoot(B* bullet, Launch launch)
    {
        enterRole(bullet);
        launch(bullet, owningPlayer());
        enterLayer(bullet);
    }
    PlayerInfo* owningPlayer() const;
    // The point (forward, left) of the satellite's frame.
    Vector3 muzzlePoint(float forward, float left) const;
    // Clients: the gauge shows the ammunition left.
    void updateAmmoGauge();
    // Clients: a one-shot sound at the satellite.
    void playSound(const char* name, float minFactor, float maxFactor);
    // Clients: the loop starts at the sample's own rate.
    void playLoop(SoundLoop& loop, const char* name);
    // The picture's and the gauge's sheets; the first frame shows.
    void setLooks(const char* body, const char* gaugeSheet);
    // A frame of the picture, the index limited to its frames.
    void showFrame(int index);
    int bodyFrameCount() const { return static_cast<int>(bodyFrames.size()); }

private:
    void decideFiring(double time, double dt);
    bool isEngaged();
    static void enterRole(Bullet* bullet);
    static void enterLayer(Bullet* bullet);
};
