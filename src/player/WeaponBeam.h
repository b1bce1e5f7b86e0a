#pragma once
#include "player/Weapon.h"
#include <span>
#include <vector>

class OutletContinuous;

// The base of the continuous beam weapons: its outlets keep their beams on
// while the fire button is held, and each shot damages what they hold. The
// outlets come from the subclass's table of rows by power level.
class WeaponBeam : public Weapon {
public:
    // One outlet of a level: the offset and turn in the ship's frame, the
    // search cone, the damage of a shot and the beam's strength.
    struct Outlet {
        float forward;
        float left;
        float angle;
        float cone;
        int damage;
        float power;
    };

    // The damage of a shot and the beam's strength of a single-outlet row.
    struct Strength {
        int damage;
        float power;
    };
    // The rows of a weapon with one outlet in front (20 units out, no turn).
    static std::vector<std::vector<Outlet>> frontOutletRows(std::span<const Strength> strengths, float cone);

    WeaponBeam();
    const RuntimeClassRecord* getClass() const override;

    // Server: every outlet's shot in child order, then the recoil; no fire call.
    void fire() override;
    void startFiring() override;
    void stopFiring() override;
    virtual void local_beamOn();
    virtual void local_beamOff();

    void rpc_local_beamOn();
    void rpc_local_beamOff();

    static const RuntimeClassRecord classRecord;

protected:
    // The level, then the outlets of the row in place of the old ones; make
    // gives a new outlet of the weapon's kind.
    void installOutlets(int level, std::span<const std::vector<Outlet>> rows, OutletContinuous* (*make)());

private:
    void switchOutlets(bool bOn);
    // The outlets among the children, in child order.
    std::vector<OutletContinuous*> outlets() const;
};
