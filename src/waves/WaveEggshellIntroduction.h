#pragma once
#include "waves/Wave.h"

class EggShell;
class Enemy;

// Campaign wave 4: two counter-rotating star-shaped loops, each ringed by
// twelve slots in which Vorlens alternate with coin egg shells that hold a
// chick. The formation glides in from an ellipse outside the field; the title
// marks the middle as a safe zone.
class WaveEggshellIntroduction : public Wave {
public:
    static constexpr int SLOTS = 12;
    static constexpr int STAR_POINTS = 10;

    WaveEggshellIntroduction();
    const RuntimeClassRecord* getClass() const override;
    static const RuntimeClassRecord classRecord;

    void local_showTitle() override;
    void local_createWave() override;
    void rpc_local_showTitle();
    void rpc_local_createWave();

    // Hands the enemy to the shell; once hatched it wanders about the field.
    static void fillShell(EggShell* shell, Enemy* content, int headingMode);
};
