#pragma once
#include <cstdint>

// The ids of the game's registered classes and remote-call classes. A game class
// is registered under "_" and its id in eight lower-case hexadecimal digits, so
// the id fixes the class's name and with it the number that packets, saved games
// and recordings carry: an id, once given, never changes. Each id here is the
// engine's name hash (id * 33 + byte) of "Class" or "Class::method"; every id
// differs from every other registered one, the engine's included.
namespace gameclassid {

// Game classes.
inline constexpr uint32_t GAMEOBJECT = 0xf8477391;
inline constexpr uint32_t COLLISIONVOLUME = 0x2ee0e824;
inline constexpr uint32_t PLAYERINFO = 0x42d74159;
inline constexpr uint32_t GAMECONTROLLER = 0xff6c9f1e;
inline constexpr uint32_t MYROOTOBJECT = 0xa0bbd901;
inline constexpr uint32_t PATHTRACK = 0xc60139c2;
inline constexpr uint32_t CONTEXTSTARFIELD = 0x3b2d6c1e;

// Remote calls of GameObject.
inline constexpr uint32_t GAMEOBJECT_ONCRASH = 0xb5bc1a5d;
inline constexpr uint32_t GAMEOBJECT_ONSTATECHANGE = 0x7adde9f3;
inline constexpr uint32_t GAMEOBJECT_SETINVULNERABLE = 0xe7cf1462;
inline constexpr uint32_t GAMEOBJECT_SETPLAYEROWNER = 0xd345bd13;
inline constexpr uint32_t GAMEOBJECT_SETPOSITION = 0x22f5eb70;

// Remote calls of CollisionVolume.
inline constexpr uint32_t COLLISIONVOLUME_ATTACH = 0x24ed99d7;
inline constexpr uint32_t COLLISIONVOLUME_DAMAGE = 0x2a916c01;
inline constexpr uint32_t COLLISIONVOLUME_SETDAMAGEFACTOR = 0x700fe4ac;
inline constexpr uint32_t COLLISIONVOLUME_SETENABLED = 0xd6bb46d9;
inline constexpr uint32_t COLLISIONVOLUME_SETPRIMARY = 0x2f6724d2;

// Remote calls of PlayerInfo.
inline constexpr uint32_t PLAYERINFO_ADDSCORE = 0x876c0e7c;
inline constexpr uint32_t PLAYERINFO_CONSTRUCT = 0xd25babfc;
inline constexpr uint32_t PLAYERINFO_GIVEBONUS = 0x5e619629;
inline constexpr uint32_t PLAYERINFO_SETFOOD = 0x238f2f8b;
inline constexpr uint32_t PLAYERINFO_SETLIVES = 0x95de8806;
inline constexpr uint32_t PLAYERINFO_SETMISSILES = 0x61f0e16c;
inline constexpr uint32_t PLAYERINFO_SETPEER = 0x23947f8f;
inline constexpr uint32_t PLAYERINFO_SETPING = 0x239491b1;
inline constexpr uint32_t PLAYERINFO_SETSCORETHRESHOLDS = 0xcae236ff;

// Remote calls of PathTrack.
inline constexpr uint32_t PATHTRACK_SETUP = 0xfa15abf1;
inline constexpr uint32_t PATHTRACK_SETLOOPING = 0x5532bea4;
inline constexpr uint32_t PATHTRACK_ADDPOINT = 0x8ab3e9f3;
inline constexpr uint32_t PATHTRACK_CLOSE = 0xf8f7e4f6;

// Remote calls of ContextStarfield.
inline constexpr uint32_t CONTEXTSTARFIELD_SETSPEED = 0x5e0b7a43;
inline constexpr uint32_t CONTEXTSTARFIELD_SETDIRECTION = 0x91c4e2d7;
inline constexpr uint32_t CONTEXTSTARFIELD_SETSTYLE = 0x0d83f5b9;

// Enemy and its remote calls.
inline constexpr uint32_t ENEMY = 0x051ea89e;
inline constexpr uint32_t ENEMY_CONSTRUCT = 0x5f3525e1;
inline constexpr uint32_t ENEMY_SETHITPOINTS = 0xa270092a;
inline constexpr uint32_t ENEMY_SETNONESSENTIAL = 0x9b23a93b;
inline constexpr uint32_t ENEMY_ONHIT = 0xa40330fe;
inline constexpr uint32_t ENEMY_ONHITNODAMAGE = 0xe1f2067a;
inline constexpr uint32_t ENEMY_DESTROY = 0x50e48aa6;
inline constexpr uint32_t ENEMY_ONWAVECLEARED = 0xd77d1bfc;
inline constexpr uint32_t ENEMY_FIRE = 0x0cb54802;
inline constexpr uint32_t ENEMY_ADDLOOT = 0x667b4043;

}
