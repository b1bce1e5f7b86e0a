#pragma once
#include "engine/TypedPointer.h"
#include "game/GameObject.h"
#include <cstdint>
#include "engine/UColor.h"
#include <functional>
#include <vector>

class GameController;
class QelBase;
class Quad;

// The base of every projectile. A bullet flies on every machine from the same
// launch values; the server alone tests hits and removes bullets, and every
// machine runs the hit itself, so that the damage it deals is the same
// everywhere. A bullet with an owning player counts in the shot statistics and
// credits its damage to that player.
class Bullet : public GameObject {
public:
    // Nothing behind this distance counts as a hit.
    static constexpr float NO_HIT = 99999.0f;

    Bullet();
    ~Bullet() override;
    const RuntimeClassRecord* getClass() const override;

    // Sets the owning player; a counted shot of a player adds to the shots fired.
    virtual void setOwner(PlayerInfo* owner);
    // Deals the damage through the struck volume; on the server a bullet that
    // dies on impact is flagged removed; an owned bullet counts the impact and
    // adds the damage dealt to its player's tally.
    virtual void onHit(CollisionVolume* target, float x, float y, float z);
    // The onHit call and every kind's copy of it: the point of impact travels
    // as x and y, and arrives in the playing-field plane.
    template <class Kind> static void onHitAt(Kind& bullet, CollisionVolume* target, Vector3 at)
    {
        bullet.onHit(target, at.x, at.y, at.z);
    }
    // The launch calls of the player's kinds, with and without a speed: the
    // launch point travels as x and y, and arrives in the playing-field plane.
    template <class Kind> static void launchAt(Kind& bullet, PlayerInfo* owner, Vector3 at, float angle)
    {
        bullet.local_launch(owner, at.x, at.y, at.z, angle);
    }
    template <class Kind>
    static void launchWithSpeedAt(Kind& bullet, PlayerInfo* owner, Vector3 at, float angle, float newSpeed)
    {
        bullet.local_launch(owner, at.x, at.y, at.z, angle, newSpeed);
    }

    // The opposite side's volume list of the game controller: the enemies' for
    // a player bullet, the players' for an enemy bullet; null without a controller.
    static QelBase* targetList(bool bPlayerSide);
    // Whether the bullet's own hit test walks the enemies' volumes: a
    // player's bullet does, an unowned one hits the players.
    virtual bool hitsEnemySide() const;
    // A volume that can be hit: present, enabled, inside the play field and
    // not owned by an invulnerable object or one that has left play.
    static bool isHittable(const CollisionVolume* volume);
    // How a point bullet meets a volume: the volume's movement since the last
    // frame against the point, or the volume where it is now.
    enum class PointTest { SWEPT, NEAR };
    // Server only: the first hittable volume of the list that the point,
    // widened by the radius, meets by the test; null for none.
    static CollisionVolume* findPointHit(QelBase* list, const float point[3], float radius,
                                         PointTest test = PointTest::SWEPT);
    // The hittable volume of the list that a beam from the origin first meets
    // within the length, with its distance and reflection angle; on equal
    // distances the earlier volume stays. Null for none.
    static CollisionVolume* findBeamHit(QelBase* list, const float origin[3], float angle, float length,
                                        float halfWidth, float& distance, float* reflect = nullptr);
    // The first hittable volume of the list that passes the test; null for none.
    static CollisionVolume* findFirstHittable(QelBase* list, const std::function<bool(const CollisionVolume&)>& test);
    // Server only, the standard end of a point bullet's step: reports the
    // first hit of the frame and removes the bullet once it leaves the view.
    void serverPointStep(float radius, const char* function, PointTest test = PointTest::SWEPT);

    // The launch of a point bullet on every machine: owner, position, and the
    // heading that the sprite turns to.
    void launchPoint(PlayerInfo* owner, float x, float y, float z, float angle);
    // The named sprite as the bullet's picture; a missing one leaves it bare.
    void setSprite(const char* name);

    // Hands a client-side effect to the controller's effect layer; without a
    // layer the effect is dropped.
    static void addEffect(QelBase* effect);
    // The same into the named layer of the controller.
    static void addEffectTo(TypedPointer<QelBase> GameController::*layer, QelBase* effect);
    // The hit effects of the streaks appear only at the High detail setting,
    // and only on clients.
    static bool showsHitEffects();
    // The fading flare of a streak's hit at the point, where hit effects show.
    static void showHitFlare(float x, float y, float z, UColor colour, float flareScale, double rate);
    // The game controller's copy of the profile's alternative ship unlockable.
    static bool hasAlternativeShip();

    // The straight flight of the simple bullets: along the heading at the
    // speed, on every machine.
    void flyStraight(float speed, double dt);
    // Clients' sprite animation from a frame list: the phase runs at rate
    // cycles per second and picks the frame.
    void animateFrames(const std::vector<Quad*>& frames, float& phase, float rate, double dt);
    // An enemy shot without an owner at the point, sprite turned to the heading.
    void launchEnemyShot(const Vector3& at, float newHeading);
    // The tick of an animated point shot: the flight, then the server's hit
    // and view test or the clients' animation.
    void tickAnimatedShot(float speed, float radius, const char* function, const std::vector<Quad*>& frames,
                          float& phase, float rate, double dt, PointTest test = PointTest::SWEPT);

    void rpc_local_hit(CollisionVolume* target);
    void rpc_local_onHit(CollisionVolume* target, float x, float y, float z);

    static const RuntimeClassRecord classRecord;

    uint32_t damageTypeMask = 0;
    int32_t damage = 1;
    bool bDiesOnImpact = true;
    bool bCountsAsShot = true;
};
