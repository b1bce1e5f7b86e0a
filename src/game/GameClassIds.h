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

// The in-game HUD (ContextHud).
inline constexpr uint32_t CONTEXTHUD = 0xeabb5ce6;

// Motion segments and the sequencer: MotionSegment, MotionSequencer, MotionTimed,
// MotionBezier, MotionBezierSway, MotionWander, MotionLinear, MotionFixed, MotionWait,
// MotionShoot, MotionRemove, MotionVelocity, MotionSpin, MotionLissajous,
// MotionFollowTrack, MotionFollowTrackSpaced, MotionTrackEased and their remote calls.
inline constexpr uint32_t MOTIONSEGMENT = 0x1df19089;
inline constexpr uint32_t MOTIONSEQUENCER = 0x75074081;
inline constexpr uint32_t MOTIONTIMED = 0xf41e3ea9;
inline constexpr uint32_t MOTIONBEZIER = 0x4da808f7;
inline constexpr uint32_t MOTIONBEZIERSWAY = 0x8411371b;
inline constexpr uint32_t MOTIONWANDER = 0x7e555257;
inline constexpr uint32_t MOTIONLINEAR = 0x653d5b31;
inline constexpr uint32_t MOTIONFIXED = 0xf3211666;
inline constexpr uint32_t MOTIONWAIT = 0x647e8c4b;
inline constexpr uint32_t MOTIONSHOOT = 0xf40ba3a3;
inline constexpr uint32_t MOTIONREMOVE = 0x72f38dc4;
inline constexpr uint32_t MOTIONVELOCITY = 0xacb5eee5;
inline constexpr uint32_t MOTIONSPIN = 0x647c9a90;
inline constexpr uint32_t MOTIONLISSAJOUS = 0x8ba746d3;
inline constexpr uint32_t MOTIONFOLLOWTRACK = 0xb78b6e3e;
inline constexpr uint32_t MOTIONFOLLOWTRACKSPACED = 0xe83e6cae;
inline constexpr uint32_t MOTIONTRACKEASED = 0xe1ae33cd;
inline constexpr uint32_t MOTIONSEGMENT_RESTART = 0xdb1d61cc;
inline constexpr uint32_t MOTIONSEGMENT_SETBLENDIN = 0x17c60fef;
inline constexpr uint32_t MOTIONSEGMENT_SETDURATION = 0xbb48fab9;
inline constexpr uint32_t MOTIONSEGMENT_SETPARENT = 0x8579cabd;
inline constexpr uint32_t MOTIONSEGMENT_SETSEQUENCER = 0x1435ad3e;
inline constexpr uint32_t MOTIONSEGMENT_START = 0x5a567695;
inline constexpr uint32_t MOTIONSEQUENCER_APPEND = 0x13f64fd7;
inline constexpr uint32_t MOTIONSEQUENCER_CLEAR = 0x18027d46;
inline constexpr uint32_t MOTIONSEQUENCER_PLACEAT = 0x0b0484d9;
inline constexpr uint32_t MOTIONSEQUENCER_SETCURRENT = 0x947ab16e;
inline constexpr uint32_t MOTIONSEQUENCER_SETHEADINGMODE = 0xb1a4de60;
inline constexpr uint32_t MOTIONSEQUENCER_SETNEXT = 0xe2eb736a;
inline constexpr uint32_t MOTIONSEQUENCER_SETREPEAT = 0x54e6028c;
inline constexpr uint32_t MOTIONSEQUENCER_SETTARGET = 0x59491392;
inline constexpr uint32_t MOTIONTIMED_SETEASING = 0xad745b4a;
inline constexpr uint32_t MOTIONTIMED_SETSPEED = 0x4c185f24;
inline constexpr uint32_t MOTIONTIMED_START = 0xe73518b5;
inline constexpr uint32_t MOTIONBEZIER_ADDPOINT = 0x33348328;
inline constexpr uint32_t MOTIONBEZIER_CLOSEPATH = 0x846eba18;
inline constexpr uint32_t MOTIONBEZIER_SETPATHSTYLE = 0x7cc8b7df;
inline constexpr uint32_t MOTIONBEZIER_START = 0x7268b1c3;
inline constexpr uint32_t MOTIONBEZIERSWAY_CONFIGURE = 0x4903f9fb;
inline constexpr uint32_t MOTIONWANDER_CONFIGURE = 0xb69174b7;
inline constexpr uint32_t MOTIONWANDER_START = 0x1cba3723;
inline constexpr uint32_t MOTIONLINEAR_SETTARGET = 0x6aede442;
inline constexpr uint32_t MOTIONLINEAR_START = 0x7320523d;
inline constexpr uint32_t MOTIONFIXED_SETPOSITION = 0xd521e425;
inline constexpr uint32_t MOTIONWAIT_SETWAITTIME = 0x301d2059;
inline constexpr uint32_t MOTIONWAIT_START = 0xc38efd97;
inline constexpr uint32_t MOTIONSHOOT_SETSHOTTYPE = 0x14fc56ad;
inline constexpr uint32_t MOTIONSHOOT_START = 0x937d43ef;
inline constexpr uint32_t MOTIONVELOCITY_SETVELOCITY = 0x8c9b80de;
inline constexpr uint32_t MOTIONVELOCITY_START = 0xa7d84a71;
inline constexpr uint32_t MOTIONSPIN_CLIENTSYNCANGLE = 0x2b8f82e6;
inline constexpr uint32_t MOTIONSPIN_SETSPINRATE = 0xcfa85d60;
inline constexpr uint32_t MOTIONSPIN_START = 0xcbc353fc;
inline constexpr uint32_t MOTIONLISSAJOUS_CONFIGURE = 0x9b4270b3;
inline constexpr uint32_t MOTIONLISSAJOUS_START = 0x6fb4951f;
inline constexpr uint32_t MOTIONFOLLOWTRACK_SETTRACK = 0xc2e738bd;
inline constexpr uint32_t MOTIONFOLLOWTRACKSPACED_SETTRACK = 0x8529172d;
inline constexpr uint32_t MOTIONFOLLOWTRACKSPACED_START = 0x41f126da;
inline constexpr uint32_t MOTIONTRACKEASED_SETREVERSED = 0x0006fcb7;
inline constexpr uint32_t MOTIONTRACKEASED_SETTRACK = 0xa3a93c4c;
inline constexpr uint32_t MOTIONTRACKEASED_START = 0xf1534859;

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
