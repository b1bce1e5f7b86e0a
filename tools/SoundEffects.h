#pragma once
#include "AudioClip.h"

// Recipes of the generated sound effects. Each takes a variant number so
// that members of one sound group differ audibly; each is deterministic.
class SoundEffects {
public:
    static AudioClip silence(int v);
    static AudioClip click(int v);
    static AudioClip pop(int v);
    static AudioClip explosion(int v);       // 0 missile, 1 boss, 2 medium, 3 small, 4 player, 5 morrak
    static AudioClip featherBurst(int v);
    static AudioClip glass(int v);           // 0 explosion, 1 light shatter, 2 heavy shatter
    static AudioClip metalBang(int v);       // explosions of metal, 0 large, 1..2
    static AudioClip squawk(int v);          // Vorlen plucks 0-5, dies 10-15, chick dies 20-25, boss 30-31
    static AudioClip ricochet(int v);
    static AudioClip rock(int v);
    static AudioClip crunch(int v);          // yolk cracks 0-2, egg shell 10-11
    static AudioClip clank(int v);           // impact metal 0-4, iron 10-12
    static AudioClip eat(int v);             // small 0-2, large 10-11, huge 20
    static AudioClip splat(int v);           // 0 bubble pop, 1 glop, 2 egg drop, 3 egg splat, 4 droppings, 5 splat dopplered
    static AudioClip engineLoop(int v);      // 0 ufo, 1 ufo damaged, 2 sputter, 3 chef, 4 crab, 10 rumble
    static AudioClip beamLoop(int v);        // 0 beam1, 1 beam2a, 2 beam2b, 3 beam3, 10-15 weapon beams, 20-22 satellites
    static AudioClip zap(int v);             // 2..8, 10 morrak, 11 charge warning, 12-13 sparks
    static AudioClip squeak(int v);          // 0-1 rubber, 2 kick, 3 swish
    static AudioClip gun(int v);             // 0 machine gun, 1 gatling, 2 rovuzid, 3 default, 4 green, 5 laser, 6 fork, 7 swarm
    static AudioClip jingle(int v);          // 0 switch weapon, 1 power-up, 2 extra life, 3 extra missile, 4 key, 5 coin, 6 vanish
    static AudioClip beep(int v);            // 0 message, 1 bonus, 2 speech, 3 speech 2, 4 overheat, 5 negative, 6 droid
    static AudioClip hiss(int v);            // 0 overheat
    static AudioClip whoosh(int v);          // 0 hyperspace, 1 hyperspace stop, 2 portal appear, 3 portal disappear, 4 skid, 5 whistle, 6 supernova
    static AudioClip launch(int v);          // 0 satellite install, 1 spin up, 2 spin down, 3 rocket, 4 flame, 5 flu gun, 6 glop, 7 missile, 8 super mine, 9 cannon
};
