#pragma once
#include "enemies/UfoSaucer.h"
#include <functional>

// The alien's saucer: no fire timer; on its wave's command it shows a warning
// beam straight down and then fires a blue taper beam there. It always drops
// a coin when shot down on screen.
class UfoPilotA : public UfoSaucer {
public:
    enum FireKind { FIRE_WARNING = -1, FIRE_BEAM = 0 };
    static constexpr float WARNING_SCROLL_SPEED = -0.25f;
    static constexpr double WARNING_LIFETIME = 1.0;
    static constexpr UColor WARNING_COLOUR = 0xFF0080FF;

    UfoPilotA();
    ~UfoPilotA() override;
    const RuntimeClassRecord* getClass() const override;

    void local_construct() override;
    // Kind -1: the warning beam, on clients only; kind 0: the beam, on every
    // machine; any other kind does nothing.
    void local_fire(Vector3 at, int kind) override;

    void rpc_local_construct();

    // Launches the blue taper beam from the saucer at the point, straight
    // down, on every machine: set by the class of the beam.
    static std::function<void(UfoPilotA& saucer, Vector3 at)> launchBeam;

    static const RuntimeClassRecord classRecord;
    static const Pilot PILOT;

private:
    void showWarning(const Vector3& at);
};
