/*
 * A falling gift box that holds a weapon type 0-9. The construct RPC checks the type and starts
 * the fall, and netPostReplicate colours the box and its separate bow from a table indexed by
 * type. tick runs the fall, while clients animate box and bow in step. The bow is a second
 * Renderable, drawn after the box at the gift's position and scale. On collection the collecting
 * ship switches to the gift's weapon or gains a level, the player gets a weapon bonus, a sound
 * plays and the wave statistics count the pickup.
 */
#include "enemies/CollectibleGift.h"
#include "engine/ClientScope.h"
#include "engine/Packet.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "game/GameClassIds.h"
#include "game/GameController.h"
#include "game/PlayerInfo.h"
#include "player/PlayerObject.h"
#include "render/Texture.h"

const RuntimeClassRecord CollectibleGift::classRecord =
    registeredClassById<CollectibleGift, Collectible, gameclassid::COLLECTIBLEGIFT>("CollectibleGift");
const RuntimeClassRecord* CollectibleGift::getClass() const { return &classRecord; }

using namespace gameclassid;
struct RpcCollectibleGiftConstruct
    : RemoteCall<COLLECTIBLEGIFT_CONSTRUCT, &CollectibleGift::local_construct, RPC::RPC_LOCAL> {};
struct RpcCollectibleGiftOnCollected
    : RemoteCall<COLLECTIBLEGIFT_ONCOLLECTED, &CollectibleGift::local_onCollected, RPC::RPC_LOCAL> {};

namespace {

// Box and bow colours by weapon type.
constexpr UColor COLOURS[CollectibleGift::TYPES][2] = {
    {0xFFC00000, 0xFFFF4000}, {0xFF00C000, 0xFF80FF00}, {0xFFE57300, 0xFFFF8000}, {0xFF0000FF, 0xFF0040FF},
    {0xFFCCFFFF, 0xFFFFFFFF}, {0xFFC000C0, 0xFF800080}, {0xFF808080, 0xFF404040}, {0xFFFFFF00, 0xFFFFFF80},
    {0xFF0080FF, 0xFF80C0FF}, {0xFFFF00FF, 0xFFFF80FF},
};

}

CollectibleGift::CollectibleGift() : boxTexture(findSheet("giftbox")), bowTexture(findSheet("giftbow")) {}

CollectibleGift::~CollectibleGift() = default;

void CollectibleGift::local_construct(int newWeaponType, Vector3 at)
{
    // An unknown type leaves weaponType at TYPES (10), so netPostReplicate makes the gift inert.
    if (!checkKnown(isKnownType(newWeaponType), "CollectibleGift::local_construct"))
        return;
    weaponType = newWeaponType;
    fallFrom(at);
    controller("CollectibleGift::local_construct").waveStats.powerupsSpawned.add(1);
}

void CollectibleGift::netPostReplicate()
{
    Collectible::netPostReplicate();
    if (!checkKnown(isKnownType(weaponType), "CollectibleGift::netPostReplicate")) {
        makeInert();
        return;
    }
    // Column 0 of the row colours the box and column 1 colours the bow.
    color = COLOURS[weaponType][0];
    bow.color = COLOURS[weaponType][1];
    showFrame(boxTexture, 0);
    // The bow gets frame 0 only when the bow sheet has one.
    if (Skin* skin = frameOf(bowTexture, 0))
        bow.setSkin(skin);
    updateVisual();
}

void CollectibleGift::tick(double time, double dt)
{
    Collectible::tick(time, dt);
    tickFalling(dt);
    ClientScope client;
    if (!client.isActive() || !boxTexture)
        return;
    // The box frame index is reused for the bow so both animate in step. The bow skin is replaced
    // only when it differs, and when the bow sheet lacks that frame the bow keeps its current one.
    int frame = advanceFrame(dt, static_cast<int>(boxTexture->skins.size()));
    showFrame(boxTexture, frame);
    if (Skin* skin = frameOf(bowTexture, frame); skin && skin != bow.pSkin)
        bow.setSkin(skin);
}

void CollectibleGift::render()
{
    Collectible::render();
    // A hidden or undrawn gift draws no bow. The bow copies the gift's position and scale every
    // frame because it is not attached to the gift.
    if (!bVisible || bDontDraw)
        return;
    bow.position = position;
    bow.scale = scale;
    bow.updateVisual();
    bow.render();
}

// The same weapon gains a level; another one is taken at the current level.
void CollectibleGift::local_onCollected(CollisionVolume* by)
{
    Collectible::local_onCollected(by);
    if (!isKnownType(weaponType))
        return;
    PlayerObject* ship = shipOf(by);
    PlayerInfo* player = playerOf(by);
    int type = 0;
    int level = 0;
    // weaponOf reports the ship's current weapon and level into type and level.
    weaponOf(ship, type, level);
    // For example, a ship on weapon 3 at level 2 that takes gift 3 moves to level 3, checked
    // against the maximum; taking gift 5 instead, it moves to weapon 5 at level 2.
    if (type == weaponType) {
        ++level;
        checkMaxPower(player, level);
    }
    // Ship and player are checked separately, so a collector missing one still gets the other's
    // effect, and the sound and count still happen.
    if (ship)
        ship->rpc_local_setWeapon(weaponType, level);
    if (player)
        player->rpc_local_giveBonus(PlayerInfo::BONUS_WEAPON, weaponType);
    playSound("switchWeaponSound", 0.0f);
    controller("CollectibleGift::local_onCollected").waveStats.powerupsCollected.add(1);
}

// Layout after the collectible: weapon type (compact signed), velocity (x and
// y as 16-bit floats). A type no weapon has fails the packet.
void CollectibleGift::netCopy(Packet* packet)
{
    Collectible::netCopy(packet);
    packet->doInt(weaponType);
    packet->doVector2D16(velocity);
    // Checked only while reading, so an unknown weapon type never indexes COLOURS.
    if (!packet->bWriting && !isKnownType(weaponType))
        packet->fail("unknown gift weapon type");
}

void CollectibleGift::rpc_local_construct(int newWeaponType, Vector3 at)
{
    RpcCollectibleGiftConstruct::send(this, newWeaponType, at);
}
