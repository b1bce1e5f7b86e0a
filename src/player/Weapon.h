#pragma once
#include "game/GameObject.h"
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

class Bullet;
class PlayerObject;
struct Vector3;

// A ship's primary gun. The server decides each shot from the owner's fire
// button, charges it to the ship's weapon energy and sends the fire call;
// every machine then runs the class's fire function, which makes the same
// bullets with the same ids everywhere. The weapon carries the power level
// that shapes the fire pattern. It is not a node of the tree: the ship keeps
// it and ticks it.
class Weapon : public GameObject {
public:
    static constexpr int TYPES = 10;
    // The weapon of every new ship and its level.
    static constexpr int STARTING_TYPE = 7;
    static constexpr int STARTING_LEVEL = 0;

    // One shot of a point-bullet volley: the weapon's bullet kind (1 up), the
    // offset forward and to the left of the ship, and the angle added to the
    // heading. A pair stands for two mirrored shots, the right one first.
    struct VolleyShot {
        int kind;
        float forward;
        float left;
        float angle;
        bool bPair;
    };
    // Makes a new bullet of a kind; sends a bullet's own launch call.
    using MakeBullet = Bullet* (*)(int kind);
    using LaunchBullet = void (*)(Bullet* bullet, PlayerInfo* owner, float x, float y, float z, float angle);

    Weapon();
    ~Weapon() override;
    const RuntimeClassRecord* getClass() const override;

    // A new, unregistered weapon of the type; fatal for a type that is no
    // weapon ("Unknown weapon type.").
    static Weapon* createByType(int type);
    // A type createByType can make; saved games and packets are checked with it.
    static bool isKnownType(int type);

    // Server: the shot decision, the energy and the statistics; then the base
    // tick on every machine.
    void tick(double time, double dt) override;
    // The GameObject part, then powerLevel (compact signed) and energyCost
    // (16-bit float).
    void netCopy(Packet* packet) override;

    // Sends the fire call with the ship's position and heading.
    virtual void fire();
    virtual void startFiring() {}
    virtual void stopFiring() {}
    virtual void local_setOwner(PlayerInfo* owner);
    virtual void local_fire(float x, float y, float z, float angle) {}
    // The fire call and every weapon's copy of it: the muzzle travels as x and
    // y, and arrives in the playing-field plane.
    template <class Kind> static void fireAt(Kind& weapon, Vector3 at, float angle)
    {
        weapon.local_fire(at.x, at.y, at.z, angle);
    }
    virtual void local_setPowerLevel(int level);

    // The owner's ship, or null.
    PlayerObject* getShip();

    void rpc_local_setOwner(PlayerInfo* owner);
    void rpc_local_fire(float x, float y, float z, float angle);
    void rpc_local_setPowerLevel(int level);

    static const RuntimeClassRecord classRecord;

    int32_t weaponType = TYPES;
    double repeatInterval = 1.0;
    double firstShotDelay = 0.15;
    double lastShotTime = 0.0;
    double heldTime = 0.0;
    float energyCost = 0.0f;
    bool bFiring = false;
    int32_t powerLevel = -1;
    double statsTime = 0.0;
    double statsInterval = 1.0;

    // Registers a bullet a fire function made, before its launch call.
    static void enterRole(Bullet* bullet);
    // Announces a launched bullet and puts it in the player-bullet layer.
    static void enterLayer(Bullet* bullet);
    // The barrels of the streak guns, from the number of volleys fired: alt is
    // -1 on even volleys and +1 on odd ones; sweep runs -1, 0, +1, 0.
    static void barrelPhases(int counter, int& alt, int& sweep);

protected:
    // The row of a volley table for a level: none (-1) below 0, the level up to
    // 10, 10 up to 19, and 11 from 20 on.
    static int volleyRow(int level);
    // The fan of the ion blaster and the utensil poker by volley row: one
    // shot, then a pair, then a centre shot and a pair, widening to a centre
    // and two pairs at level 5 that turn heavy group by group up to level 10;
    // from level 20 on the weapon's own wide pair joins them. The single shot
    // of level 0, the pair of level 1 and the pair of level 2 turn by the
    // first angle.
    static std::vector<std::vector<VolleyShot>> fanVolleys(float firstAngle, const VolleyShot& widePair);
    // A new bullet of a kind counted from 1 in the order of the classes; the
    // first class for any kind outside them.
    template <class Base, class... Kinds> static Base* makeOfKind(int kind)
    {
        using Make = Base* (*)();
        const Make makers[] = {[]() -> Base* { return new Kinds; }...};
        bool bKnown = kind >= 1 && kind <= static_cast<int>(sizeof...(Kinds));
        return makers[bKnown ? kind - 1 : 0]();
    }
    // Sends the launch call of a point bullet of the class.
    template <class Kind>
    static void launchAs(Bullet* bullet, PlayerInfo* owner, float x, float y, float z, float angle)
    {
        static_cast<Kind*>(bullet)->rpc_local_launch(owner, x, y, z, angle);
    }
    // Each placement of the shots in order, a pair as its right then its left
    // member, with the angles of single shots scaled by centreSpread and those
    // of pairs by pairSpread.
    static void forEachPlacement(std::span<const VolleyShot> shots,
                                 const std::function<void(int kind, float forward, float left, float angle)>& place,
                                 float centreSpread = 1.0f, float pairSpread = 1.0f);
    // Fires the shots in order from the point (x, y, z) facing heading; the
    // angles of single shots are scaled by centreSpread, those of pairs by
    // pairSpread.
    void fireVolley(std::span<const VolleyShot> shots, const Vector3& from, float heading, MakeBullet make,
                    LaunchBullet launch, float centreSpread = 1.0f, float pairSpread = 1.0f);
    // The two halves of enterLayer: the post-replicate and loaded calls, then
    // the move into the layer.
    static void announce(Bullet* bullet);
    static void addToBulletLayer(Bullet* bullet);
    // The fire sound at the point, its pitch rising with the power level up to
    // level 10, and drawn within spread of that.
    void playFireSound(const char* name, float x, float y, float z, float spread = 0.0f);

    // The Weapon part, then a volley counter (compact signed): the netCopy of
    // the weapons that count their volleys.
    void netCopyWithCounter(Packet* packet, int32_t& counter);
    // The ship's recoil after a volley.
    void recoil(float offset, float rate);
    // A muzzle effect in the layer above the player bullets; clients only.
    static void addMuzzleEffect(QelBase* effect);

private:
    void serverTick(double time, double dt);
    void countStatistics(double dt);
};
