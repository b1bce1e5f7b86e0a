/*
 * Registers the loose chip as its own class id under the shell chip, with the same behaviour, and
 * lowers its reward to one point.
 */
#include "bosses/MotherZuv4ChipLoose.h"
#include "engine/RegisteredClass.h"
#include "game/GameClassIdsEggCannon.h"

const RuntimeClassRecord MotherZuv4ChipLoose::classRecord =
    registeredClassById<MotherZuv4ChipLoose, MotherZuv4Chip, gameclassid::MOTHERZUV4CHIPLOOSE>("MotherZuv4ChipLoose");
const RuntimeClassRecord* MotherZuv4ChipLoose::getClass() const { return &classRecord; }

MotherZuv4ChipLoose::MotherZuv4ChipLoose() { points = LOOSE_POINTS; }
