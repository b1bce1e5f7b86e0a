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

// Player ship, weapons, bullets, shock wave, missile and mine: Bullet, BulletFast,
// BulletGatling(2, 3), BulletMachineGun(1, 2, 3), Weapon, WeaponVulcanChaingun,
// WeaponBoronRailgun, PlayerObject, Sidekick, ShieldSidekick, Shockwave,
// MissileControl, MissileLauncher, SuperMissile, SuperMine and their remote calls.
inline constexpr uint32_t BULLET = 0xa276be48;
inline constexpr uint32_t BULLETFAST = 0x60e4b0b6;
inline constexpr uint32_t BULLETGATLING = 0x14543c6e;
inline constexpr uint32_t BULLETGATLING2 = 0x9edbca60;
inline constexpr uint32_t BULLETGATLING3 = 0x9edbca61;
inline constexpr uint32_t BULLETMACHINEGUN = 0xf8ee8347;
inline constexpr uint32_t BULLETMACHINEGUN1 = 0x16beec58;
inline constexpr uint32_t BULLETMACHINEGUN2 = 0x16beec59;
inline constexpr uint32_t BULLETMACHINEGUN3 = 0x16beec5a;
inline constexpr uint32_t WEAPON = 0xd24b958a;
inline constexpr uint32_t WEAPONVULCANCHAINGUN = 0x12c12aa0;
inline constexpr uint32_t WEAPONBORONRAILGUN = 0x8b86dddc;
inline constexpr uint32_t PLAYEROBJECT = 0x62d4dd84;
inline constexpr uint32_t SIDEKICK = 0x1c9ef247;
inline constexpr uint32_t SHIELDSIDEKICK = 0x7783aba0;
inline constexpr uint32_t SHOCKWAVE = 0x0e5957eb;
inline constexpr uint32_t MISSILECONTROL = 0x79856537;
inline constexpr uint32_t MISSILELAUNCHER = 0xd2b266e8;
inline constexpr uint32_t SUPERMISSILE = 0xe5e2cbc5;
inline constexpr uint32_t SUPERMINE = 0x5fbd79f8;
inline constexpr uint32_t BULLET_HIT = 0x35c947eb;
inline constexpr uint32_t BULLET_ONHIT = 0xd04c075e;
inline constexpr uint32_t BULLET_SETOWNER = 0xe1e16873;
inline constexpr uint32_t BULLETFAST_LAUNCH = 0x24fdaaef;
inline constexpr uint32_t BULLETFAST_SETRANGE = 0x00791f8d;
inline constexpr uint32_t BULLETGATLING_ONHIT = 0x60155ec4;
inline constexpr uint32_t BULLETMACHINEGUN_ONHIT = 0x1772577d;
inline constexpr uint32_t WEAPON_SETOWNER = 0x276cf2ff;
inline constexpr uint32_t WEAPON_FIRE = 0xc440f6ee;
inline constexpr uint32_t WEAPON_SETPOWERLEVEL = 0x3237db59;
inline constexpr uint32_t WEAPONVULCANCHAINGUN_FIRE = 0x7ee8dd04;
inline constexpr uint32_t WEAPONBORONRAILGUN_FIRE = 0x55194a40;
inline constexpr uint32_t WEAPONBORONRAILGUN_SETPOWERLEVEL = 0xee800aeb;
inline constexpr uint32_t PLAYEROBJECT_CONSTRUCT = 0x067c8387;
inline constexpr uint32_t PLAYEROBJECT_SETWEAPON = 0x9f2567f8;
inline constexpr uint32_t PLAYEROBJECT_SETENERGY = 0x75cda238;
inline constexpr uint32_t PLAYEROBJECT_SETENERGYREFILLRATE = 0xaa1eb462;
inline constexpr uint32_t PLAYEROBJECT_SETOVERHEATED = 0xd9339bb5;
inline constexpr uint32_t PLAYEROBJECT_SETPOSITION = 0xb399ba83;
inline constexpr uint32_t PLAYEROBJECT_RECOIL = 0x8382a440;
inline constexpr uint32_t PLAYEROBJECT_CORRECTPOSITION = 0x2db0bec9;
inline constexpr uint32_t PLAYEROBJECT_SAY = 0x8a7e2ea3;
inline constexpr uint32_t PLAYEROBJECT_ONSTATECHANGE = 0xc3b1c9c6;
inline constexpr uint32_t PLAYEROBJECT_ONCRASH = 0x1fa557f0;
inline constexpr uint32_t SIDEKICK_SETOWNER = 0x7d7de732;
inline constexpr uint32_t SHIELDSIDEKICK_CONSTRUCT = 0xa6cccd23;
inline constexpr uint32_t SHOCKWAVE_CONSTRUCT = 0x01abf8ce;
inline constexpr uint32_t SHOCKWAVE_HIT = 0xce2eb5ae;
inline constexpr uint32_t MISSILECONTROL_SETOWNER = 0x8ba27cac;
inline constexpr uint32_t MISSILECONTROL_LAUNCH = 0x487d2126;
inline constexpr uint32_t SUPERMISSILE_CONSTRUCT = 0xac82dbe8;
inline constexpr uint32_t SUPERMISSILE_DETONATE = 0x8149b157;
inline constexpr uint32_t SUPERMINE_CONSTRUCT = 0xcf38167b;
inline constexpr uint32_t SUPERMINE_DETONATE = 0xc828658a;

// The in-game HUD (ContextHud).
inline constexpr uint32_t CONTEXTHUD = 0xeabb5ce6;

}
