#pragma once
#include "enemies/EggShell.h"

// An egg shell that always drops one coin of random value when destroyed on screen.
class EggShellCoin : public EggShell {
public:
    EggShellCoin();
    const RuntimeClassRecord* getClass() const override;

    static const RuntimeClassRecord classRecord;
};
