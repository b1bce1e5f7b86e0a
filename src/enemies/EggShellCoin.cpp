/*
 * Registers a kind of EggShell whose constructor replaces the shell's loot with one random coin at
 * probability 1.
 */
#include "enemies/EggShellCoin.h"
#include "engine/RegisteredClass.h"
#include "game/GameClassIds.h"

const RuntimeClassRecord EggShellCoin::classRecord =
    registeredClassById<EggShellCoin, EggShell, gameclassid::EGGSHELLCOIN>("EggShellCoin");
const RuntimeClassRecord* EggShellCoin::getClass() const { return &classRecord; }

EggShellCoin::EggShellCoin() { setLoot(LootTable::COIN_RANDOM, 1.0f, 1); }
