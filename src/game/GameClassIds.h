/*
 * Holds one fixed 32-bit number for each game class and each remote call, grouped by family, with
 * a class's number beside its calls' numbers. Each is an inline constexpr, so every translation
 * unit shares one definition and the values can serve as template arguments, as EnemyGlow.cpp does
 * with ENEMYGLOW in registeredClassById and with the two ENEMYGLOW call ids in RemoteCall. Nothing
 * is computed here: each name is a label for its number, so a line may move between groups while
 * its value must stay. Nothing in this header keeps the numbers distinct; two constants with one
 * value compile without complaint.
 */
#pragma once
#include <cstdint>

// The ids of the game's registered classes and remote-call classes. A game class
// is registered under "_" and its id in eight lower-case hexadecimal digits, so
// the id fixes the class's name and with it the number that packets, saved games
// and recordings carry: an id, once given, never changes. Where the design
// gives a class or call its registered name, the id is that name's number;
// every other id is the engine's name hash (id * 33 + byte) of "Class" or
// "Class::method". Every id differs from every other registered one, the
// engine's included.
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
// BULLETGATLING2 and BULLETGATLING3 lie one apart, as the name hash gives for names equal but for
// a last byte one higher: (h * 33 + '3') - (h * 33 + '2') = 1. BULLETMACHINEGUN1 to 3 do the same;
// the shorter base names have ids of their own elsewhere.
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
// One method name on several classes takes several ids: BULLET_ONHIT, BULLETGATLING_ONHIT and
// BULLETMACHINEGUN_ONHIT are three separate calls, each bound by its own RemoteCall type in the
// way RpcEnemyGlowSetSize binds one id to one method.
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
// PlayerObject lists its own SETPOSITION, ONSTATECHANGE and ONCRASH ids beside GameObject's; like
// EnemyGlow's state-change id, each is a call apart from the base one.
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
// Calls of MotionSegment, then of the sequencer, then of each kind. START appears under twelve
// motion classes here, each a distinct call with its own number.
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

// ContextOverlay, OverlayPause, OverlayBetaComment, and the remote calls of
// MyRootObject, PlayerInfo's input and chat, and GameController.
inline constexpr uint32_t CONTEXTOVERLAY = 0x7ecaa5e7;
inline constexpr uint32_t OVERLAYPAUSE = 0x0220d380;
inline constexpr uint32_t OVERLAYBETACOMMENT = 0x5ceee251;
inline constexpr uint32_t MYROOTOBJECT_SETCONTEXTOVERLAY = 0x0d07d872;
inline constexpr uint32_t MYROOTOBJECT_CLOSECONTEXTOVERLAY = 0x0ee0193c;
inline constexpr uint32_t MYROOTOBJECT_SERVERCLOSECONTEXTOVERLAY = 0xa804d528;
inline constexpr uint32_t MYROOTOBJECT_ADDSYSTEMMESSAGE = 0x066984f2;
inline constexpr uint32_t PLAYERINFO_SERVERSETINPUT = 0x7427a75f;
inline constexpr uint32_t PLAYERINFO_SENDCHATMESSAGE = 0xfe8f5026;
inline constexpr uint32_t PLAYERINFO_SETPOINTER = 0xc8a24ae4;
// GameController's calls are split: these eleven here, and its state-change and gunship calls with
// the campaign flow further down.
inline constexpr uint32_t GAMECONTROLLER_SETUP = 0x8b31e6cd;
inline constexpr uint32_t GAMECONTROLLER_SETWAVE = 0x1f362a7b;
inline constexpr uint32_t GAMECONTROLLER_SETZOOM = 0x1f380a4d;
inline constexpr uint32_t GAMECONTROLLER_SETSCROLLANGLE = 0x4c9c205e;
inline constexpr uint32_t GAMECONTROLLER_SETMUSIC = 0x05517089;
inline constexpr uint32_t GAMECONTROLLER_STOPMUSIC = 0x5549c963;
inline constexpr uint32_t GAMECONTROLLER_SHAKECAMERA = 0x8b08d345;
inline constexpr uint32_t GAMECONTROLLER_SETMESSAGE = 0x7a22adad;
inline constexpr uint32_t GAMECONTROLLER_SETMESSAGEFORPLAYER = 0x24371635;
inline constexpr uint32_t GAMECONTROLLER_DAMAGEALLENEMIES = 0xd0534c7a;
inline constexpr uint32_t GAMECONTROLLER_PARKOBJECT = 0x9456ade1;

// The overlay stack that shows the story pages.
inline constexpr uint32_t OVERLAYSTACK = 0x02613118;
inline constexpr uint32_t OVERLAYSTACK_SETTYPE = 0x02045964;

// Enemy and its remote calls.
inline constexpr uint32_t ENEMY = 0x051ea89e;
inline constexpr uint32_t ENEMY_CONSTRUCT = 0x5f3525e1;
inline constexpr uint32_t ENEMY_SETHITPOINTS = 0xa270092a;
inline constexpr uint32_t ENEMY_SETNONESSENTIAL = 0x9b23a93b;
inline constexpr uint32_t ENEMY_ONHIT = 0xa40330fe;
inline constexpr uint32_t ENEMY_ONHITNODAMAGE = 0xe1f2067a;
inline constexpr uint32_t ENEMY_DESTROY = 0x50e48aa6;
// Barrier and Football list ONWAVECLEARED ids of their own as well.
inline constexpr uint32_t ENEMY_ONWAVECLEARED = 0xd77d1bfc;
inline constexpr uint32_t ENEMY_FIRE = 0x0cb54802;
inline constexpr uint32_t ENEMY_ADDLOOT = 0x667b4043;

// Damage stages and enemy groups: EnemyDamageStage, EnemyGroup,
// EnemyGroupDamageStage, EnemyGroupTimed, EnemyGroupLimited,
// EnemyGroupSplitting, EnemyGroupThreshold, and their remote calls.
inline constexpr uint32_t ENEMYDAMAGESTAGE = 0xbecee491;
inline constexpr uint32_t ENEMYDAMAGESTAGE_ONHIT = 0xa6f1ffd1;
inline constexpr uint32_t ENEMYGROUP = 0x405bf20b;
inline constexpr uint32_t ENEMYGROUP_ADDMEMBER = 0x5ff029ca;
inline constexpr uint32_t ENEMYGROUP_SETINVULNERABLE = 0xfd28799c;
inline constexpr uint32_t ENEMYGROUPDAMAGESTAGE = 0x972b4fde;
inline constexpr uint32_t ENEMYGROUPDAMAGESTAGE_ONHIT = 0xdf35a03e;
inline constexpr uint32_t ENEMYGROUPTIMED = 0x51776c1e;
inline constexpr uint32_t ENEMYGROUPTIMED_ADDMEMBER = 0x62536c3d;
inline constexpr uint32_t ENEMYGROUPTIMED_SETINVULNERABLE = 0x15de864f;
inline constexpr uint32_t ENEMYGROUPTIMED_SETRELEASETIMES = 0x05ee700b;
inline constexpr uint32_t ENEMYGROUPLIMITED = 0x25338893;
inline constexpr uint32_t ENEMYGROUPLIMITED_ADDMEMBER = 0xe168a152;
inline constexpr uint32_t ENEMYGROUPLIMITED_SETINVULNERABLE = 0xefce7724;
inline constexpr uint32_t ENEMYGROUPLIMITED_SETMAXACTIVE = 0x289e123f;
inline constexpr uint32_t ENEMYGROUPSPLITTING = 0x987a0349;
inline constexpr uint32_t ENEMYGROUPSPLITTING_ADDMEMBER = 0xd96e9ec8;
inline constexpr uint32_t ENEMYGROUPSPLITTING_CONSTRUCT = 0x44b88bec;
inline constexpr uint32_t ENEMYGROUPTHRESHOLD = 0x6f580378;
inline constexpr uint32_t ENEMYGROUPTHRESHOLD_SETKILLTHRESHOLD = 0x0f86a89b;
// Wave, WaveClassicFlag and the campaign flow's remote calls of GameController.
inline constexpr uint32_t WAVE = 0x00316133;
inline constexpr uint32_t WAVE_SETVARIANT = 0x72ae3ff2;
inline constexpr uint32_t WAVE_ONSTATECHANGE = 0xe08530d5;
inline constexpr uint32_t WAVE_SHOWTITLE = 0xc1f1d594;
inline constexpr uint32_t WAVE_CREATEWAVE = 0xbe98f598;
inline constexpr uint32_t WAVE_FINISH = 0x612cd892;
inline constexpr uint32_t WAVE_CREATEZONESIGN = 0x4c9eaa26;
inline constexpr uint32_t WAVECLASSICFLAG = 0x475f212f;
inline constexpr uint32_t WAVECLASSICFLAG_CREATEWAVE = 0xc84d1c94;
// GameController's remaining calls, kept with the campaign flow; GAMECONTROLLER_ONSTATECHANGE is a
// call of its own beside GAMEOBJECT_ONSTATECHANGE.
inline constexpr uint32_t GAMECONTROLLER_ONSTATECHANGE = 0xc4910fa0;
inline constexpr uint32_t GAMECONTROLLER_CREATEGUNSHIP = 0x20cc1f8e;
inline constexpr uint32_t GAMECONTROLLER_REMOVEGUNSHIP = 0x97746c08;

// Vorlens, chicks, formation anchors and the enemy bolts, droppings and Morrak
// shots, with their remote calls.
inline constexpr uint32_t FORMATIONANCHOR = 0xcdf61aca;
inline constexpr uint32_t BULLETBOLT = 0x60e2b9d9;
inline constexpr uint32_t BULLETBOLT_LAUNCH = 0x1f1b7552;
// BULLETBOLT1 to BULLETBOLT4 run one apart, like BULLETGATLING2 and 3; the coloured and sized
// variants add letters after the digit, so theirs land elsewhere.
inline constexpr uint32_t BULLETBOLT1 = 0x7d39f52a;
inline constexpr uint32_t BULLETBOLT1CYAN = 0xc64b4735;
inline constexpr uint32_t BULLETBOLT1BIG = 0x250a039c;
inline constexpr uint32_t BULLETBOLT1BIGMAGENTA = 0xa4702899;
inline constexpr uint32_t BULLETBOLT2 = 0x7d39f52b;
inline constexpr uint32_t BULLETBOLT2GREEN = 0x924df21c;
inline constexpr uint32_t BULLETBOLT2HUGE = 0xc6600d54;
inline constexpr uint32_t BULLETBOLT2HUGERED = 0xb1b0670f;
inline constexpr uint32_t BULLETBOLT3 = 0x7d39f52c;
inline constexpr uint32_t BULLETBOLT3YELLOW = 0x521c0428;
inline constexpr uint32_t BULLETBOLT4 = 0x7d39f52d;
inline constexpr uint32_t BULLETBOLT4RED = 0x250bec48;
inline constexpr uint32_t BULLETDROPPINGS = 0x562c6bbe;
inline constexpr uint32_t BULLETDROPPINGS_LAUNCH = 0x91ec13f7;
inline constexpr uint32_t BULLETMORRAK = 0x3e24a1b4;
inline constexpr uint32_t BULLETMORRAK_LAUNCH = 0xbc40806d;
inline constexpr uint32_t BULLETBOSSMORRAKCHUNK = 0x42a027c4;
inline constexpr uint32_t BULLETBOSSMORRAKCHUNK_LAUNCH = 0x13e5627d;
inline constexpr uint32_t VORLEN = 0xd0b4a216;
inline constexpr uint32_t VORLEN_CONSTRUCT = 0x88fc3e59;
inline constexpr uint32_t VORLEN_ONHIT = 0x17e0cd76;
inline constexpr uint32_t VORLEN_DESTROY = 0x329b251e;
inline constexpr uint32_t VORLEN_FIRE = 0x8495357a;
inline constexpr uint32_t VORLEN_SETSKINSTYLE = 0x276421c6;
inline constexpr uint32_t VORLEN_SETLOOKMODE = 0x1aa6621a;
inline constexpr uint32_t VORLENGUNNER = 0x2dc90545;
inline constexpr uint32_t VORLENGUNNER_FIRE = 0x72c8d729;
inline constexpr uint32_t VORLENGUNNERLAUNCHED = 0x21cedc89;
inline constexpr uint32_t CHICK = 0x04f73d02;
inline constexpr uint32_t CHICK_CONSTRUCT = 0xd66d8ec5;
inline constexpr uint32_t CHICK_ONHIT = 0xe942c7e2;
inline constexpr uint32_t CHICK_DESTROY = 0xe4656a8a;
inline constexpr uint32_t CHICK_FIRE = 0x832b9266;
inline constexpr uint32_t CHICKLAUNCHED = 0x03238146;
// Collectible, CollectibleCoin, CollectibleFloatingCoin, CollectibleFood,
// CollectibleGift, CollectibleKey, CollectiblePowerup, EnemyGlow, Egg, EggShell,
// EggShellCoin, and Enemy's key glow: the classes and their remote calls.
inline constexpr uint32_t COLLECTIBLE = 0xc634e482;
inline constexpr uint32_t COLLECTIBLE_ONCOLLECTED = 0x7c6f164c;
inline constexpr uint32_t COLLECTIBLE_SETCOLLECTOR = 0xb3b40c73;
inline constexpr uint32_t COLLECTIBLECOIN = 0xe75df90b;
inline constexpr uint32_t COLLECTIBLECOIN_CONSTRUCT = 0x316afdee;
inline constexpr uint32_t COLLECTIBLECOIN_ONCOLLECTED = 0xbb8f7c35;
inline constexpr uint32_t COLLECTIBLECOIN_SETMOTION = 0xb37f8e8b;
inline constexpr uint32_t COLLECTIBLEFLOATINGCOIN = 0xd8cecbdf;
inline constexpr uint32_t COLLECTIBLEFLOATINGCOIN_CONSTRUCT = 0x832e5342;
inline constexpr uint32_t COLLECTIBLEFLOATINGCOIN_ONCOLLECTED = 0x8b7d7689;
inline constexpr uint32_t COLLECTIBLEFOOD = 0xe75f9eea;
inline constexpr uint32_t COLLECTIBLEFOOD_CONSTRUCT = 0xfcd2fdad;
inline constexpr uint32_t COLLECTIBLEFOOD_ONCOLLECTED = 0x00f667b4;
inline constexpr uint32_t COLLECTIBLEFOOD_SETMOTION = 0x7ee78e4a;
inline constexpr uint32_t COLLECTIBLEGIFT = 0xe76010ac;
inline constexpr uint32_t COLLECTIBLEGIFT_CONSTRUCT = 0x2ea96baf;
inline constexpr uint32_t COLLECTIBLEGIFT_ONCOLLECTED = 0x02205e36;
inline constexpr uint32_t COLLECTIBLEKEY = 0x0702f9cb;
inline constexpr uint32_t COLLECTIBLEKEY_CONSTRUCT = 0xc04996ae;
inline constexpr uint32_t COLLECTIBLEKEY_ONCOLLECTED = 0x7c7744f5;
inline constexpr uint32_t COLLECTIBLEKEY_SETMOTION = 0x425e274b;
inline constexpr uint32_t COLLECTIBLEPOWERUP = 0xf87cd314;
inline constexpr uint32_t COLLECTIBLEPOWERUP_CONSTRUCT = 0x9a204b17;
inline constexpr uint32_t COLLECTIBLEPOWERUP_ONCOLLECTED = 0x26ccb79e;
// EnemyGlow.cpp uses these three: ENEMYGLOW in registeredClassById, ENEMYGLOW_ONSTATECHANGE bound
// to local_onStateChange and ENEMYGLOW_SETSIZE bound to local_setSize, both as RPC_LOCAL calls.
inline constexpr uint32_t ENEMYGLOW = 0x4f8690b7;
inline constexpr uint32_t ENEMYGLOW_ONSTATECHANGE = 0x19843ad9;
inline constexpr uint32_t ENEMYGLOW_SETSIZE = 0x76998ffc;
// An Enemy call, kept beside EnemyGlow; its prefix still names Enemy.
inline constexpr uint32_t ENEMY_ATTACHKEYGLOW = 0x39e1c4d3;
// Eight hexadecimal digits keep the leading zeros, so this value gives the registered name
// "_00013333".
inline constexpr uint32_t EGG = 0x00013333;
inline constexpr uint32_t EGG_LAUNCH = 0x04b6442c;
inline constexpr uint32_t EGG_BREAK = 0xb10ae90a;
inline constexpr uint32_t EGGSHELL = 0x9cc8e04b;
inline constexpr uint32_t EGGSHELL_CONSTRUCT = 0x26694d2e;
inline constexpr uint32_t EGGSHELL_DESTROY = 0xda5c7ab3;
inline constexpr uint32_t EGGSHELL_ONHIT = 0xb6b5b9cb;
inline constexpr uint32_t EGGSHELL_SETCONTENTS = 0x779cd923;
inline constexpr uint32_t EGGSHELL_SETSPIN = 0x6bab0ec3;
inline constexpr uint32_t EGGSHELLCOIN = 0x9bacb154;

// Ion, neutron, fork and swarm bullets, the Ion Blaster, Neutron Gun, Utensil
// Poker and Photon Swarm, and their remote calls.
inline constexpr uint32_t BULLETION = 0x7f0ebe8e;
inline constexpr uint32_t BULLETION2 = 0x60e69080;
inline constexpr uint32_t BULLETNEUTRON = 0x38972a33;
// BULLETNEUTRON2 and 3, and BULLETSWARM1 and 2 below, sit one apart like BULLETGATLING2 and 3;
// adding a digit to a name that had none, as with BULLETION2, gives no such nearness.
inline constexpr uint32_t BULLETNEUTRON2 = 0x4b7c70c5;
inline constexpr uint32_t BULLETNEUTRON3 = 0x4b7c70c6;
inline constexpr uint32_t BULLETFORK = 0x60e4ec1a;
inline constexpr uint32_t BULLETFORK2 = 0x7d826f8c;
inline constexpr uint32_t BULLETSWARM = 0x7e71c9f2;
inline constexpr uint32_t BULLETSWARM1 = 0x4cab0863;
inline constexpr uint32_t BULLETSWARM2 = 0x4cab0864;
inline constexpr uint32_t WEAPONIONBLASTER = 0x4e52859d;
inline constexpr uint32_t WEAPONNEUTRONGUN = 0x6350709f;
inline constexpr uint32_t WEAPONUTENSILPOKER = 0xbf0b32cf;
inline constexpr uint32_t WEAPONPHOTONSWARM = 0x3e3a85ec;
inline constexpr uint32_t BULLETION_LAUNCH = 0x297f12c7;
inline constexpr uint32_t BULLETION_ONHIT = 0x2be43ce4;
inline constexpr uint32_t BULLETNEUTRON_LAUNCH = 0x08f07b2c;
inline constexpr uint32_t BULLETNEUTRON_ONHIT = 0xa6d47ce9;
inline constexpr uint32_t BULLETFORK_LAUNCH = 0x63300553;
inline constexpr uint32_t BULLETSWARM_LAUNCH = 0xb3c03d2b;
inline constexpr uint32_t BULLETSWARM_ADDPATHPOINT = 0x58507110;
inline constexpr uint32_t BULLETSWARM_SETRANGE = 0x4a2930c9;
inline constexpr uint32_t BULLETSWARM_ONHIT = 0xbbc40fc8;
inline constexpr uint32_t WEAPONIONBLASTER_FIRE = 0x763d9b81;
inline constexpr uint32_t WEAPONNEUTRONGUN_FIRE = 0xcb321983;
inline constexpr uint32_t WEAPONUTENSILPOKER_FIRE = 0x74f1a3b3;
inline constexpr uint32_t WEAPONPHOTONSWARM_FIRE = 0x00798a50;
inline constexpr uint32_t WEAPONPHOTONSWARM_SETPOWERLEVEL = 0x4ad15cfb;

// Beam outlets, the Laser Cannon and the beam weapons, and their remote calls.
inline constexpr uint32_t BULLETOUTLET = 0x433c85c5;
// OUTLETLASER2 to 4 follow the one-apart pattern; OUTLETLASER itself is not part of it.
inline constexpr uint32_t OUTLETLASER = 0xe7801554;
inline constexpr uint32_t OUTLETLASER2 = 0xd782c006;
inline constexpr uint32_t OUTLETLASER3 = 0xd782c007;
inline constexpr uint32_t OUTLETLASER4 = 0xd782c008;
inline constexpr uint32_t OUTLETCONTINUOUS = 0x6aa02e74;
inline constexpr uint32_t OUTLETCRAZYBEAM = 0x897a6ffb;
inline constexpr uint32_t OUTLETLIGHTNING = 0xf7283721;
inline constexpr uint32_t OUTLETPLASMA = 0xe194cc5b;
inline constexpr uint32_t WEAPONLASERCANNON = 0x8a2d859e;
inline constexpr uint32_t WEAPONBEAM = 0x91f5361f;
inline constexpr uint32_t WEAPONLIGHTNINGFRYER = 0xe7cd1136;
inline constexpr uint32_t WEAPONPLASMARIFLE = 0x4af38c7a;
inline constexpr uint32_t WEAPONPOSITRONSTREAM = 0xb1e2ecd4;
inline constexpr uint32_t OUTLETLASER_ATTACH = 0x337c1b07;
inline constexpr uint32_t OUTLETLASER_SHOWBEAM = 0xa23300dc;
inline constexpr uint32_t OUTLETCONTINUOUS_ATTACH = 0x1141ac27;
inline constexpr uint32_t OUTLETCONTINUOUS_SETTARGET = 0xae7c05e5;
inline constexpr uint32_t OUTLETCONTINUOUS_SETFIRING = 0x8e649abd;
inline constexpr uint32_t OUTLETCRAZYBEAM_ONHIT = 0x0c2671b1;
inline constexpr uint32_t OUTLETLIGHTNING_ONHIT = 0xf373f217;
inline constexpr uint32_t OUTLETPLASMA_ONHIT = 0x44312211;
inline constexpr uint32_t WEAPONLASERCANNON_FIRE = 0xa1f7a502;
// WEAPONLASERCANNON_SETPOWERLEVEL and the SETPOWERLEVEL ids of the beam weapons below are each
// separate from WEAPON_SETPOWERLEVEL above.
inline constexpr uint32_t WEAPONLASERCANNON_SETPOWERLEVEL = 0x5c259fed;
inline constexpr uint32_t WEAPONBEAM_BEAMON = 0xef48c16f;
inline constexpr uint32_t WEAPONBEAM_BEAMOFF = 0xd860eead;
inline constexpr uint32_t WEAPONLIGHTNINGFRYER_SETPOWERLEVEL = 0xd5f65a85;
inline constexpr uint32_t WEAPONPLASMARIFLE_SETPOWERLEVEL = 0x6a7b8849;
inline constexpr uint32_t WEAPONPOSITRONSTREAM_SETPOWERLEVEL = 0x295924e3;

// Ring, carousel and circus waves: WaveCircus, WaveVorlensNChicks, WaveVorlenRings, WaveVorlensNChicksLate.
inline constexpr uint32_t WAVECIRCUS = 0x6bc6225c;
inline constexpr uint32_t WAVECIRCUS_CREATEWAVE = 0x013e5701;
inline constexpr uint32_t WAVEVORLENSNCHICKS = 0xda5a581f;
inline constexpr uint32_t WAVEVORLENSNCHICKS_CREATEWAVE = 0xfa59af84;
inline constexpr uint32_t WAVEVORLENRINGS = 0x54b109ec;
inline constexpr uint32_t WAVEVORLENRINGS_CREATEWAVE = 0xedc68291;
inline constexpr uint32_t WAVEVORLENRINGS_SHOWTITLE = 0x18b5276d;
inline constexpr uint32_t WAVEVORLENSNCHICKSLATE = 0xb222a865;
inline constexpr uint32_t WAVEVORLENSNCHICKSLATE_CREATEWAVE = 0x0fcdf54a;
inline constexpr uint32_t WAVEVORLENSNCHICKSLATE_SHOWTITLE = 0x57cca706;

// The square-dance waves WaveClassic2x2A, WaveClassic2x2B, WaveClassic2x2C.
inline constexpr uint32_t WAVECLASSIC2X2A = 0x47545672;
// Each step from A to B to C lowers the CREATEWAVE id by the same 0x4f2599bf. With the hash,
// raising one byte by one adds 33 to the power of the number of bytes after it, kept to 32 bits,
// and all three names have the same bytes after the letter.
inline constexpr uint32_t WAVECLASSIC2X2A_CREATEWAVE = 0xe3d65497;
inline constexpr uint32_t WAVECLASSIC2X2B = 0x47545673;
inline constexpr uint32_t WAVECLASSIC2X2B_CREATEWAVE = 0x94b0bad8;
inline constexpr uint32_t WAVECLASSIC2X2C = 0x47545674;
inline constexpr uint32_t WAVECLASSIC2X2C_CREATEWAVE = 0x458b2119;
inline constexpr uint32_t WAVECLASSIC2X2C_SHOWTITLE = 0x139c14f5;

// The spare formations WaveVorlenBlock and WaveChickClusters.
inline constexpr uint32_t WAVEVORLENBLOCK = 0x53912ab4;
inline constexpr uint32_t WAVEVORLENBLOCK_CREATEWAVE = 0x5c0e8559;
inline constexpr uint32_t WAVEVORLENBLOCK_SHOWTITLE = 0x7923f135;
inline constexpr uint32_t WAVECHICKCLUSTERS = 0x2f69dfaa;
inline constexpr uint32_t WAVECHICKCLUSTERS_CREATEWAVE = 0xbfaa7bcf;

// The classic formations WaveClassicAttack, WaveClassicCircular, WaveClassicComb,
// WaveClassicInterleaved, WaveClassicSwoop, WaveClassicWobble.
inline constexpr uint32_t WAVECLASSICATTACK = 0x909d80ad;
inline constexpr uint32_t WAVECLASSICATTACK_CREATEWAVE = 0x2c7b8f92;
inline constexpr uint32_t WAVECLASSICCIRCULAR = 0xb3473d2a;
inline constexpr uint32_t WAVECLASSICCIRCULAR_CREATEWAVE = 0x0d20394f;
inline constexpr uint32_t WAVECLASSICCIRCULAR_SHOWTITLE = 0x4833fe6b;
inline constexpr uint32_t WAVECLASSICCOMB = 0x475d8a56;
inline constexpr uint32_t WAVECLASSICCOMB_CREATEWAVE = 0x8101597b;
inline constexpr uint32_t WAVECLASSICINTERLEAVED = 0xf2a12288;
inline constexpr uint32_t WAVECLASSICINTERLEAVED_CREATEWAVE = 0xe662ea2d;
inline constexpr uint32_t WAVECLASSICSWOOP = 0x3434cacd;
inline constexpr uint32_t WAVECLASSICSWOOP_CREATEWAVE = 0x1cae21b2;
inline constexpr uint32_t WAVECLASSICWOBBLE = 0xc38aaa90;
inline constexpr uint32_t WAVECLASSICWOBBLE_CREATEWAVE = 0x54b1a435;
inline constexpr uint32_t WAVECLASSICWOBBLE_SHOWTITLE = 0x9030a491;

// The bullet-spray wave WaveBulletSpray.
inline constexpr uint32_t WAVEBULLETSPRAY = 0x54dc94ca;
inline constexpr uint32_t WAVEBULLETSPRAY_CREATEWAVE = 0x333538ef;

// Boss waves: WaveBossSuperChick, WaveBossInfiniChick.
inline constexpr uint32_t WAVEBOSSSUPERCHICK = 0x87357a1b;
// WaveBossSuperChick has a state-change call of its own, apart from WAVE_ONSTATECHANGE.
inline constexpr uint32_t WAVEBOSSSUPERCHICK_ONSTATECHANGE = 0x052beabd;
inline constexpr uint32_t WAVEBOSSSUPERCHICK_SHOWTITLE = 0x88b7db7c;
inline constexpr uint32_t WAVEBOSSSUPERCHICK_CREATEWAVE = 0x5e1fb880;
inline constexpr uint32_t WAVEBOSSINFINICHICK = 0x6243b149;
inline constexpr uint32_t WAVEBOSSINFINICHICK_SHOWTITLE = 0x2ad5146a;
inline constexpr uint32_t WAVEBOSSINFINICHICK_CREATEWAVE = 0x43e40f2e;

// Launched chicks, Vorlens and food: BulletLaunchChick, BulletLaunchVorlen, BulletLaunchFood.
inline constexpr uint32_t BULLETLAUNCHCHICK = 0x6d7b6945;
inline constexpr uint32_t BULLETLAUNCHVORLEN = 0x49be56b9;
inline constexpr uint32_t BULLETLAUNCHFOOD = 0x50e6794b;
inline constexpr uint32_t BULLETLAUNCHCHICK_LAUNCH = 0x0bdcb1be;
inline constexpr uint32_t BULLETLAUNCHVORLEN_LAUNCH = 0x50981a32;
inline constexpr uint32_t BULLETLAUNCHFOOD_LAUNCH = 0x59105444;

// Enemy arcs and taper beams: BulletElectricityArc, BulletElectricityArcSweep, BulletElectricityArcBeam2b, BulletElectricityArcSweepBeam2b, BulletTaper, BulletTaperBlue, BulletTaperGold, BulletTaperElectro, BulletTaperRings.
inline constexpr uint32_t BULLETELECTRICITYARC = 0x5d25bcbf;
inline constexpr uint32_t BULLETELECTRICITYARCSWEEP = 0xa9c57a23;
inline constexpr uint32_t BULLETELECTRICITYARCBEAM2B = 0xb9853ba8;
inline constexpr uint32_t BULLETELECTRICITYARCSWEEPBEAM2B = 0x91fe740c;
inline constexpr uint32_t BULLETTAPER = 0x7e781044;
inline constexpr uint32_t BULLETTAPERBLUE = 0x20f49e2c;
inline constexpr uint32_t BULLETTAPERGOLD = 0x20f767aa;
inline constexpr uint32_t BULLETTAPERELECTRO = 0x28fe10b2;
inline constexpr uint32_t BULLETTAPERRINGS = 0x40a82987;
inline constexpr uint32_t BULLETELECTRICITYARC_LAUNCH = 0x15a692b8;
inline constexpr uint32_t BULLETELECTRICITYARCSWEEP_SWEEP = 0x5e215ee5;
inline constexpr uint32_t BULLETTAPER_LAUNCH = 0x1b2a2afd;

// The allied gunship and its streak: AlliedGunship, BulletRovuzid.
inline constexpr uint32_t ALLIEDGUNSHIP = 0x6a685469;
inline constexpr uint32_t BULLETROVUZID = 0x83e6799b;
inline constexpr uint32_t ALLIEDGUNSHIP_ENTER = 0x79a43445;
inline constexpr uint32_t ALLIEDGUNSHIP_FLYTO = 0x79b54715;
inline constexpr uint32_t ALLIEDGUNSHIP_FIREBURST = 0x979b223d;
inline constexpr uint32_t ALLIEDGUNSHIP_ONSTATECHANGE = 0x03a9c1cb;
inline constexpr uint32_t BULLETROVUZID_ONHIT = 0x8eb36751;

// The orbiting frying pan: OrbitingFryingPan.
inline constexpr uint32_t ORBITINGFRYINGPAN = 0xf71b9c4c;
inline constexpr uint32_t ORBITINGFRYINGPAN_CONSTRUCT = 0xde21ab4f;
inline constexpr uint32_t ORBITINGFRYINGPAN_SETANGLE = 0x977e6b11;
inline constexpr uint32_t ORBITINGFRYINGPAN_ONCRASH = 0x8acdedb8;

// Sector, onslaught, spiral, egg-shell and crossing waves: WaveSector, WaveOnslaught360, WaveSpiral,
// WaveEggshellIntroduction, WaveEggshells, WaveEnemyCrossing.
inline constexpr uint32_t WAVESECTOR = 0x90c85843;
inline constexpr uint32_t WAVESECTOR_CREATEWAVE = 0x1be7ef8d;
inline constexpr uint32_t WAVEONSLAUGHT360 = 0xad958d81;
inline constexpr uint32_t WAVEONSLAUGHT360_CREATEWAVE = 0x174c3d0b;
inline constexpr uint32_t WAVESPIRAL = 0x9192a5be;
inline constexpr uint32_t WAVESPIRAL_SHOWTITLE = 0xc5fe02af;
inline constexpr uint32_t WAVESPIRAL_CREATEWAVE = 0x8275fa28;
inline constexpr uint32_t WAVEEGGSHELLINTRODUCTION = 0x6245c760;
inline constexpr uint32_t WAVEEGGSHELLINTRODUCTION_SHOWTITLE = 0xba02fb61;
inline constexpr uint32_t WAVEEGGSHELLINTRODUCTION_CREATEWAVE = 0xb8ced505;
inline constexpr uint32_t WAVEEGGSHELLS = 0x16f368d1;
inline constexpr uint32_t WAVEEGGSHELLS_CREATEWAVE = 0xf171d8b6;
inline constexpr uint32_t WAVEENEMYCROSSING = 0x257f2419;
inline constexpr uint32_t WAVEENEMYCROSSING_CREATEWAVE = 0x4adb15fe;

// Chick bosses: BossChick, BossChickColored, BossInfinichick, BossInfinichickA,
// BossInfinichickB, BossSuperchick, BossSuperchickA, BossSuperchickB and their
// remote calls.
inline constexpr uint32_t BOSSCHICK = 0x1e4237d9;
inline constexpr uint32_t BOSSCHICK_CONSTRUCT = 0x640e6101;
inline constexpr uint32_t BOSSCHICK_ONHIT = 0xe11ed72b;
inline constexpr uint32_t BOSSCHICK_DESTROY = 0x3258869f;
inline constexpr uint32_t BOSSCHICKCOLORED = 0xe689333a;
inline constexpr uint32_t BOSSCHICKCOLORED_CONSTRUCT = 0x282a0622;
inline constexpr uint32_t BOSSCHICKCOLORED_FIRE = 0x981787b5;
inline constexpr uint32_t BOSSINFINICHICK = 0x9041e476;
inline constexpr uint32_t BOSSINFINICHICK_CONSTRUCT = 0xc0bf10de;
inline constexpr uint32_t BOSSINFINICHICK_ONHIT = 0x842e2d88;
inline constexpr uint32_t BOSSINFINICHICK_DESTROY = 0xa4719b3c;
// BOSSINFINICHICKA and BOSSINFINICHICKB run one apart as classes, as do the two BossSuperchick
// variants below.
inline constexpr uint32_t BOSSINFINICHICKA = 0x987e7377;
inline constexpr uint32_t BOSSINFINICHICKA_CONSTRUCT = 0x1af0b19f;
inline constexpr uint32_t BOSSINFINICHICKA_FIRE = 0x0a309c52;
inline constexpr uint32_t BOSSINFINICHICKA_ONSTATECHANGE = 0x343f43de;
inline constexpr uint32_t BOSSINFINICHICKA_SETAIMANGLE = 0xdc7db345;
inline constexpr uint32_t BOSSINFINICHICKB = 0x987e7378;
inline constexpr uint32_t BOSSINFINICHICKB_FIRE = 0xf6727133;
inline constexpr uint32_t BOSSINFINICHICKB_ONSTATECHANGE = 0xd786b19f;
inline constexpr uint32_t BOSSSUPERCHICK = 0xed737ba8;
inline constexpr uint32_t BOSSSUPERCHICK_CONSTRUCT = 0xecdcc210;
inline constexpr uint32_t BOSSSUPERCHICK_ONHIT = 0xfd4527ba;
inline constexpr uint32_t BOSSSUPERCHICK_DESTROY = 0x52ad57ee;
inline constexpr uint32_t BOSSSUPERCHICKA = 0x9be2f0e9;
inline constexpr uint32_t BOSSSUPERCHICKA_CONSTRUCT = 0xcac48911;
inline constexpr uint32_t BOSSSUPERCHICKA_FIRE = 0xb86c5904;
inline constexpr uint32_t BOSSSUPERCHICKA_ONSTATECHANGE = 0xd0358450;
inline constexpr uint32_t BOSSSUPERCHICKB = 0x9be2f0ea;
inline constexpr uint32_t BOSSSUPERCHICKB_CONSTRUCT = 0x50213e52;
inline constexpr uint32_t BOSSSUPERCHICKB_FIRE = 0xa4ae2de5;
inline constexpr uint32_t BOSSSUPERCHICKB_ONSTATECHANGE = 0x737cf211;

// Bomb, Bubble, Astronaut, the barriers (Barrier, Barrier1 to Barrier6,
// BarrierApplecore), Feather and Fence, and their remote calls.
inline constexpr uint32_t BOMB = 0x002617a0;
inline constexpr uint32_t BOMB_CONSTRUCT = 0x1e14b923;
inline constexpr uint32_t BOMB_DESTROY = 0x18e26568;
inline constexpr uint32_t BUBBLE = 0xa27118cc;
inline constexpr uint32_t BUBBLE_CONSTRUCT = 0x01afb7cf;
inline constexpr uint32_t BUBBLE_ONSTATECHANGE = 0xd275e20e;
inline constexpr uint32_t BUBBLE_ONHITNODAMAGE = 0x821fdf68;
inline constexpr uint32_t BUBBLE_DESTROY = 0xe215c914;
inline constexpr uint32_t ASTRONAUT = 0xa8918f41;
inline constexpr uint32_t ASTRONAUT_CONSTRUCT = 0x0fa886e4;
inline constexpr uint32_t ASTRONAUT_ONHIT = 0x3e608881;
inline constexpr uint32_t ASTRONAUT_DESTROY = 0xf7f5cee9;
inline constexpr uint32_t ASTRONAUT_FIRE = 0x57343b25;
inline constexpr uint32_t BARRIER = 0xc3174787;
inline constexpr uint32_t BARRIER_CONSTRUCT = 0x276293ea;
inline constexpr uint32_t BARRIER_ONHIT = 0xe6010287;
inline constexpr uint32_t BARRIER_DESTROY = 0x099ce26f;
inline constexpr uint32_t BARRIER_ONWAVECLEARED = 0xb5546685;
// BARRIER1 to BARRIER6 run one apart, as names that differ only in a last digit do.
inline constexpr uint32_t BARRIER1 = 0x26003898;
// Each step from BARRIER1_CONSTRUCT to BARRIER6_CONSTRUCT lowers the id by 0x11e9dddf. That step
// times 33, kept to 32 bits, is the 0x4f2599bf of the WaveClassic2x2 CREATEWAVE ids, as one more
// byte after the changed one gives.
inline constexpr uint32_t BARRIER1_CONSTRUCT = 0x5ce3e91b;
inline constexpr uint32_t BARRIER2 = 0x26003899;
inline constexpr uint32_t BARRIER2_CONSTRUCT = 0x4afa0b3c;
inline constexpr uint32_t BARRIER3 = 0x2600389a;
inline constexpr uint32_t BARRIER3_CONSTRUCT = 0x39102d5d;
inline constexpr uint32_t BARRIER4 = 0x2600389b;
inline constexpr uint32_t BARRIER4_CONSTRUCT = 0x27264f7e;
inline constexpr uint32_t BARRIER5 = 0x2600389c;
inline constexpr uint32_t BARRIER5_CONSTRUCT = 0x153c719f;
inline constexpr uint32_t BARRIER6 = 0x2600389d;
inline constexpr uint32_t BARRIER6_CONSTRUCT = 0x035293c0;
inline constexpr uint32_t BARRIERAPPLECORE = 0xddf31722;
inline constexpr uint32_t BARRIERAPPLECORE_CONSTRUCT = 0xc09cece5;
inline constexpr uint32_t BARRIERAPPLECORE_FIRE = 0x869f9c86;
inline constexpr uint32_t FEATHER = 0xff2250ff;
inline constexpr uint32_t FEATHER_CONSTRUCT = 0xbc60bc62;
inline constexpr uint32_t FEATHER_ONHITNODAMAGE = 0x8016f57b;
inline constexpr uint32_t FEATHER_DESTROY = 0xfd868ce7;
inline constexpr uint32_t FEATHER_SYNC = 0x9d706b6e;
inline constexpr uint32_t FENCE = 0x052bf6a1;
inline constexpr uint32_t FENCE_CONSTRUCT = 0xa38a9a44;
inline constexpr uint32_t FENCE_DAMAGE = 0x49fd913e;
inline constexpr uint32_t FENCE_ONSTATECHANGE = 0xd336f703;
inline constexpr uint32_t FENCE_DESTROY = 0x937b8a49;

// Droids, their kinds and their remote calls: Droid, DroidHead, DroidHeadGunner, DroidHeadGunnerIdle.
inline constexpr uint32_t DROID = 0x050eeb92;
inline constexpr uint32_t DROIDHEAD = 0x83079a64;
inline constexpr uint32_t DROIDHEADGUNNER = 0xb4b48013;
inline constexpr uint32_t DROIDHEADGUNNERIDLE = 0xfc7610f1;
inline constexpr uint32_t DROID_CONSTRUCT = 0xdf0a2f55;
inline constexpr uint32_t DROID_ONHIT = 0x1205a072;
inline constexpr uint32_t DROID_DESTROY = 0x4940a71a;
inline constexpr uint32_t DROIDHEADGUNNER_FIRE = 0xdb34f6f7;

// The food bubble and its remote calls: FoodBubble.
inline constexpr uint32_t FOODBUBBLE = 0xc194d034;
inline constexpr uint32_t FOODBUBBLE_CONSTRUCT = 0x36962c37;
inline constexpr uint32_t FOODBUBBLE_ONHITNODAMAGE = 0xf47a47d0;

// The football and its remote calls: Football.
inline constexpr uint32_t FOOTBALL = 0x05d7ad93;
inline constexpr uint32_t FOOTBALL_CONSTRUCT = 0x3cc55376;
inline constexpr uint32_t FOOTBALL_ADDKICKER = 0xcd142193;
inline constexpr uint32_t FOOTBALL_PASSTO = 0xd77703ab;
inline constexpr uint32_t FOOTBALL_ONSTATECHANGE = 0x90aef935;
inline constexpr uint32_t FOOTBALL_ONWAVECLEARED = 0x35e40c11;

// Flying saucers, their pilots and propeller: UfoSaucer, UfoPilotA, UfoPilotB, UfoPilotBIdle, UfoPilotC, UfoProp.
inline constexpr uint32_t UFOSAUCER = 0xf8c5fead;
inline constexpr uint32_t UFOSAUCER_CONSTRUCT = 0x587f3bd0;
inline constexpr uint32_t UFOSAUCER_ONHIT = 0x1b29a76d;
inline constexpr uint32_t UFOSAUCER_DESTROY = 0x2b8258d5;
inline constexpr uint32_t UFOPILOTA = 0xf2528e33;
// UFOPILOTA_CONSTRUCT to UFOPILOTC_CONSTRUCT step down by the same 0x11e9dddf as the Barrier ones.
// From B to C the value wraps past zero: 0x0647aa37 minus 0x11e9dddf is 0xf45dcc58 once kept to 32
// bits.
inline constexpr uint32_t UFOPILOTA_CONSTRUCT = 0x18318816;
inline constexpr uint32_t UFOPILOTA_FIRE = 0x94393517;
inline constexpr uint32_t UFOPILOTB = 0xf2528e34;
inline constexpr uint32_t UFOPILOTB_CONSTRUCT = 0x0647aa37;
inline constexpr uint32_t UFOPILOTB_DESTROY = 0xdbbe017c;
inline constexpr uint32_t UFOPILOTB_FIRE = 0xe3983e98;
inline constexpr uint32_t UFOPILOTBIDLE = 0xd8c04792;
inline constexpr uint32_t UFOPILOTC = 0xf2528e35;
inline constexpr uint32_t UFOPILOTC_CONSTRUCT = 0xf45dcc58;
inline constexpr uint32_t UFOPILOTC_DESTROY = 0xe7f3275d;
inline constexpr uint32_t UFOPILOTC_FIRE = 0x32f74819;
inline constexpr uint32_t UFOPROP = 0x850ace2b;
inline constexpr uint32_t UFOPROP_CONSTRUCT = 0x89c0b70e;
inline constexpr uint32_t UFOPROP_ONHIT = 0x8e2333ab;
inline constexpr uint32_t UFOPROP_DESTROY = 0x430fec93;

// Docks, satellites and their bullets: Dock, Satellite, SatelliteArmed, SatelliteMicrogun,
// SatelliteFlamethrower, SatelliteFlugun, SatelliteRocket, BulletMicrogun, BulletFlamethrower,
// BulletFluGlop, BulletRocket.
inline constexpr uint32_t DOCK = 0x00272f21;
inline constexpr uint32_t DOCK_SETUP = 0x3c5723b0;
inline constexpr uint32_t DOCK_SETSATELLITE = 0x064d8eb2;
inline constexpr uint32_t DOCK_SETDISABLED = 0xc3d1de83;
inline constexpr uint32_t SATELLITE = 0x1e2638e7;
inline constexpr uint32_t SATELLITE_SPAWNAT = 0x4e900b23;
inline constexpr uint32_t SATELLITE_SETDOCK = 0x36232f12;
inline constexpr uint32_t SATELLITE_RECOIL = 0xc136b0e3;
inline constexpr uint32_t SATELLITE_SETMOTION = 0x60b301e7;
inline constexpr uint32_t SATELLITE_EXPIRE = 0xa4427ad2;
inline constexpr uint32_t SATELLITEARMED = 0xa6797a50;
inline constexpr uint32_t SATELLITEARMED_FIRE = 0x4be634b4;
inline constexpr uint32_t SATELLITEARMED_ENGAGE = 0xdc457815;
inline constexpr uint32_t SATELLITEARMED_DISENGAGE = 0x07c94cb5;
inline constexpr uint32_t SATELLITEARMED_STARTFIRING = 0x6c44221b;
inline constexpr uint32_t SATELLITEARMED_STOPFIRING = 0x7f82bc73;
// Each armed satellite kind lists its own FIRE id, and three of them their own STARTFIRING and
// STOPFIRING ids, separate from SATELLITEARMED's.
inline constexpr uint32_t SATELLITEMICROGUN = 0xcad4662b;
inline constexpr uint32_t SATELLITEMICROGUN_FIRE = 0xeb46c10f;
inline constexpr uint32_t SATELLITEMICROGUN_ENGAGE = 0xd5fa8730;
inline constexpr uint32_t SATELLITEMICROGUN_STARTFIRING = 0xfb75da16;
inline constexpr uint32_t SATELLITEMICROGUN_STOPFIRING = 0x5d0fe10e;
inline constexpr uint32_t SATELLITEMICROGUN_DISENGAGE = 0xa9a6c9f0;
inline constexpr uint32_t SATELLITEFLAMETHROWER = 0xc8e3bb17;
inline constexpr uint32_t SATELLITEFLAMETHROWER_FIRE = 0xd290d7fb;
inline constexpr uint32_t SATELLITEFLAMETHROWER_ENGAGE = 0xb826091c;
inline constexpr uint32_t SATELLITEFLAMETHROWER_STARTFIRING = 0x007b6f82;
inline constexpr uint32_t SATELLITEFLAMETHROWER_STOPFIRING = 0x8bc278fa;
inline constexpr uint32_t SATELLITEFLUGUN = 0x80ea6a98;
inline constexpr uint32_t SATELLITEFLUGUN_FIRE = 0xb9f9d0fc;
inline constexpr uint32_t SATELLITEFLUGUN_STARTFIRING = 0x77341d63;
inline constexpr uint32_t SATELLITEFLUGUN_STOPFIRING = 0x133c6ebb;
inline constexpr uint32_t SATELLITEROCKET = 0x9d14cbcf;
inline constexpr uint32_t SATELLITEROCKET_FIRE = 0x7528bcb3;
inline constexpr uint32_t BULLETMICROGUN = 0x6900bc8c;
inline constexpr uint32_t BULLETMICROGUN_ONHIT = 0xd568d122;
inline constexpr uint32_t BULLETFLAMETHROWER = 0xb82659f8;
inline constexpr uint32_t BULLETFLAMETHROWER_LAUNCH = 0xd9dd5fb1;
inline constexpr uint32_t BULLETFLAMETHROWER_SETDAMAGE = 0xce91c8a1;
inline constexpr uint32_t BULLETFLUGLOP = 0xe1009a01;
inline constexpr uint32_t BULLETFLUGLOP_LAUNCH = 0x112a7b7a;
inline constexpr uint32_t BULLETFLUGLOP_ONHIT = 0x476458f7;
inline constexpr uint32_t BULLETROCKET = 0x49c615f0;
inline constexpr uint32_t BULLETROCKET_LAUNCH = 0xb01aada9;
inline constexpr uint32_t BULLETROCKET_ONHIT = 0xb3473206;

// Safe box, supernova chunk and Morrak enemies and the safe-box waves: SafeBox,
// SupernovaChunk, Morrak, WaveSafeBoxFirst, WaveSafeBox, WaveSupernovaSafeBox.
inline constexpr uint32_t SAFEBOX = 0xded464c8;
inline constexpr uint32_t SAFEBOX_CONSTRUCT = 0xca3bfb4b;
inline constexpr uint32_t SAFEBOX_DESTROY = 0xda82fd90;
inline constexpr uint32_t SAFEBOX_ONHIT = 0xbeb3e168;
inline constexpr uint32_t SUPERNOVACHUNK = 0x319ab85c;
inline constexpr uint32_t SUPERNOVACHUNK_CONSTRUCT = 0x939e695f;
inline constexpr uint32_t SUPERNOVACHUNK_DESTROY = 0x828ad6a4;
inline constexpr uint32_t MORRAK = 0xbbb64d6c;
inline constexpr uint32_t MORRAK_DESTROY = 0x7da429b4;
inline constexpr uint32_t MORRAK_FIRE = 0x1e5c91d0;
inline constexpr uint32_t MORRAK_SETUP = 0xead7e3db;
inline constexpr uint32_t WAVESAFEBOXFIRST = 0x3e909cfd;
inline constexpr uint32_t WAVESAFEBOXFIRST_CREATEWAVE = 0x01291e87;
inline constexpr uint32_t WAVESAFEBOXFIRST_ONSTATECHANGE = 0xef876764;
inline constexpr uint32_t WAVESAFEBOX = 0xa0ac96bb;
inline constexpr uint32_t WAVESAFEBOX_CREATEWAVE = 0x6efc8f85;
inline constexpr uint32_t WAVESUPERNOVASAFEBOX = 0xd3a0dfbe;
inline constexpr uint32_t WAVESUPERNOVASAFEBOX_SHOWTITLE = 0x841089af;
inline constexpr uint32_t WAVESUPERNOVASAFEBOX_CREATEWAVE = 0xa33de128;

// The barrier introduction wave WaveBarrierIntroduction.
inline constexpr uint32_t WAVEBARRIERINTRODUCTION = 0x4b30de1c;
inline constexpr uint32_t WAVEBARRIERINTRODUCTION_CREATEWAVE = 0x23a682c1;

// The fence barrier wave WaveFenceBarrier.
inline constexpr uint32_t WAVEFENCEBARRIER = 0x661324bb;
inline constexpr uint32_t WAVEFENCEBARRIER_CREATEWAVE = 0x92a3cb20;
inline constexpr uint32_t WAVEFENCEBARRIER_SHOWTITLE = 0x1db41a1c;

// The fence grid wave WaveFenceGrid.
inline constexpr uint32_t WAVEFENCEGRID = 0xa82aab7a;
inline constexpr uint32_t WAVEFENCEGRID_CREATEWAVE = 0xc8f31b9f;
inline constexpr uint32_t WAVEFENCEGRID_SHOWTITLE = 0xe90bd6bb;

// The bubble bath wave WaveBubbleBath.
inline constexpr uint32_t WAVEBUBBLEBATH = 0x976538be;
inline constexpr uint32_t WAVEBUBBLEBATH_CREATEWAVE = 0xe70211e3;

// The spare bubble chain wave WaveBubbleChain.
inline constexpr uint32_t WAVEBUBBLECHAIN = 0x8421ef62;
inline constexpr uint32_t WAVEBUBBLECHAIN_CREATEWAVE = 0x7b59c987;

// The fortification and gyroscope malfunction waves WaveFortification, WaveGyroscopeMalfunction.
inline constexpr uint32_t WAVEFORTIFICATION = 0xbafa8b04;
inline constexpr uint32_t WAVEFORTIFICATION_CREATEWAVE = 0x9e4fd9a9;
inline constexpr uint32_t WAVEGYROSCOPEMALFUNCTION = 0x6862ba6e;
inline constexpr uint32_t WAVEGYROSCOPEMALFUNCTION_CREATEWAVE = 0x68ec1f93;
inline constexpr uint32_t WAVEGYROSCOPEMALFUNCTION_SHOWTITLE = 0x433a2c2f;

// The droid waves WaveDroidHorizontal, WaveDroidSurround, WaveDroidAttack,
// WaveDroidsPath, WaveDroidRows.
inline constexpr uint32_t WAVEDROIDHORIZONTAL = 0xbb5fa7af;
inline constexpr uint32_t WAVEDROIDHORIZONTAL_CREATEWAVE = 0xfb064314;
inline constexpr uint32_t WAVEDROIDHORIZONTAL_SHOWTITLE = 0x5eed6390;
inline constexpr uint32_t WAVEDROIDHORIZONTAL_FINISH = 0xb376c80e;
inline constexpr uint32_t WAVEDROIDSURROUND = 0xe3248247;
inline constexpr uint32_t WAVEDROIDSURROUND_CREATEWAVE = 0x288a53ac;
inline constexpr uint32_t WAVEDROIDSURROUND_SHOWTITLE = 0xbd65c128;
inline constexpr uint32_t WAVEDROIDATTACK = 0x2a8bdd7d;
inline constexpr uint32_t WAVEDROIDATTACK_CREATEWAVE = 0x441c0062;
inline constexpr uint32_t WAVEDROIDATTACK_SHOWTITLE = 0xb679af1e;
inline constexpr uint32_t WAVEDROIDSPATH = 0x4a904005;
inline constexpr uint32_t WAVEDROIDSPATH_CREATEWAVE = 0x8c4b34ea;
inline constexpr uint32_t WAVEDROIDSPATH_SHOWTITLE = 0x53d072a6;
inline constexpr uint32_t WAVEDROIDROWS = 0x1976ae30;
inline constexpr uint32_t WAVEDROIDROWS_CREATEWAVE = 0x45504fd5;
inline constexpr uint32_t WAVEDROIDROWS_SHOWTITLE = 0x0bd85c31;

// The feather waves WaveFeatherBelt, WaveFeatherAmbush.
inline constexpr uint32_t WAVEFEATHERBELT = 0x506500d9;
inline constexpr uint32_t WAVEFEATHERBELT_CREATEWAVE = 0xc0aca2be;
inline constexpr uint32_t WAVEFEATHERBELT_SHOWTITLE = 0x001175fa;
inline constexpr uint32_t WAVEFEATHERAMBUSH = 0xfbdece32;
inline constexpr uint32_t WAVEFEATHERAMBUSH_CREATEWAVE = 0xe0353c57;
inline constexpr uint32_t WAVEFEATHERAMBUSH_SHOWTITLE = 0xabb0c073;

// The egg cyclone and the descending rows: WaveCyclone, WaveDescendingBarriers, WaveDescendingFencePairs.
inline constexpr uint32_t WAVECYCLONE = 0x08d25e00;
inline constexpr uint32_t WAVECYCLONE_CREATEWAVE = 0x4ac4d3a5;
inline constexpr uint32_t WAVEDESCENDINGBARRIERS = 0x6ae860c1;
inline constexpr uint32_t WAVEDESCENDINGBARRIERS_CREATEWAVE = 0xffce6ca6;
inline constexpr uint32_t WAVEDESCENDINGFENCEPAIRS = 0x6a14a7c7;
inline constexpr uint32_t WAVEDESCENDINGFENCEPAIRS_CREATEWAVE = 0x0974d92c;
// A new id must be checked against every constant here and every engine id, since the compiler
// will not. A retired number reused for a new class would make the saved games and recordings that
// carry it resolve to that class.
inline constexpr uint32_t WAVEDESCENDINGFENCEPAIRS_SHOWTITLE = 0x405596a8;

}
