#include "enemies/UfoPilotBIdle.h"
#include "engine/RegisteredClass.h"
#include "game/GameClassIds.h"

const RuntimeClassRecord UfoPilotBIdle::classRecord =
    registeredClassById<UfoPilotBIdle, UfoPilotB, gameclassid::UFOPILOTBIDLE>("UfoPilotBIdle");
const RuntimeClassRecord* UfoPilotBIdle::getClass() const { return &classRecord; }

// A fire interval of 0 switches the enemy's fire timer off.
UfoPilotBIdle::UfoPilotBIdle() { fireIntervalMin = 0.0; }

UfoPilotBIdle::~UfoPilotBIdle() = default;
