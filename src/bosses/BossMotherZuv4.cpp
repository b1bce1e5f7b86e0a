/*
 * Lays out the hull group's chips from a layout shared by every instance. The constructor reads
 * the chip sheet's frames, stores each frame's negated hot spot as that chip's offset, then
 * centres the frame. buildChips later uses a given maker to create each chip, sets it up, adds it
 * as a member and places it at its offset relative to the group. followMotion turns the group with
 * its sequencer's heading.
 */
#include "bosses/BossMotherZuv4.h"
#include "bosses/MotherZuv4Chip.h"
#include "enemies/EnemyLooks.h"
#include "engine/NetRole.h"
#include "engine/ErrorManager.h"
#include "engine/RegisteredClass.h"
#include "game/GameClassIdsEggCannon.h"
#include "game/motion/MotionSequencer.h"
#include "render/Skin.h"
#include <numbers>

const RuntimeClassRecord BossMotherZuv4::classRecord =
    registeredClassById<BossMotherZuv4, EnemyGroup, gameclassid::BOSSMOTHERZUV4>("BossMotherZuv4");
const RuntimeClassRecord* BossMotherZuv4::getClass() const { return &classRecord; }

std::array<Vector3, BossMotherZuv4::NUMCHIPS> BossMotherZuv4::chipOffsets{};
bool BossMotherZuv4::bChipOffsetsBuilt = false;
const Texture* BossMotherZuv4::centredSheet = nullptr;

namespace {
// The keypad code of the centre.
constexpr int CENTRED = 5;

// True for an empty list. Any non-zero hot spot component makes it false.
bool allCentred(const std::vector<Skin*>& frames)
{
    for (const Skin* frame : frames)
        if (frame->hotspot.x != 0.0f || frame->hotspot.y != 0.0f || frame->hotspot.z != 0.0f)
            return false;
    return true;
}
}

BossMotherZuv4::BossMotherZuv4()
{
    // Minus half pi is added to the sequencer's heading in followMotion.
    angleOffset = -std::numbers::pi_v<float> / 2.0f;
    bRemoveWhenEmpty = false;
    buildChipOffsets();
}

void BossMotherZuv4::buildChipOffsets()
{
    Texture* sheet = EnemyLooks::findSheet(CHIP_SHEET);
    std::vector<Skin*> frames = EnemyLooks::framesOf(sheet);
    int numChips = static_cast<int>(frames.size());
    // The check comes before the loop, which indexes frames 0 to 101.
    qelAssert(NUMCHIPS == numChips, "NUMCHIPS==numChips", "BossMotherZuv4::BossMotherZuv4");
    // A sheet loaded anew carries its hot spots again.
    if (bChipOffsetsBuilt && sheet == centredSheet && allCentred(frames))
        return;
    for (int i = 0; i < NUMCHIPS; ++i) {
        Skin* frame = frames[size_t(i)];
        // The hot spot is read before setAlignment is applied. For example, a hot spot of (12, -4,
        // 0) gives an offset of (-12, 4, 0).
        chipOffsets[size_t(i)] = Vector3{-frame->hotspot.x, -frame->hotspot.y, -frame->hotspot.z};
        frame->setAlignment(CENTRED);
    }
    centredSheet = sheet;
    bChipOffsetsBuilt = true;
}

// An index outside 0 to 101 yields the zero vector.
Vector3 BossMotherZuv4::chipOffset(int index) { return isChipIndex(index) ? chipOffsets[size_t(index)] : Vector3{}; }

// The sequencer's own travel angle, not the one it gives upright sprites.
void BossMotherZuv4::followMotion()
{
    MotionSequencer* sequencer = getMotionSequencer();
    // Unlike a grid-snapped follower, the position is copied as it is.
    position = sequencer->position;
    float angle = sequencer->heading + angleOffset;
    rotation.z = angle;
    setHeading(angle);
    updateVisual();
}

void BossMotherZuv4::buildChips(MotherZuv4Chip* (*make)(), int hitPoints)
{
    for (int i = 0; i < NUMCHIPS; ++i) {
        MotherZuv4Chip* chip = make();
        theRole()->registerObject(chip, 0);
        // Each chip is registered before its construct call, and its index selects its offset.
        chip->rpc_local_construct(i, hitPoints);
        chip->rpc_netPostReplicate();
        chip->rpc_local_onLoaded();
        rpc_local_addMember(chip);
        // Each chip is placed at its offset with this group as reference and an angle of zero.
        chip->getMotionSequencer()->rpc_local_placeAt(chipOffsets[size_t(i)], 0.0f, this);
        // Chips copy the group's current scale, so the scale must be set before this call.
        chip->setScaleXYZ(scale.x, scale.y, scale.z);
        chip->updateVisual();
    }
}
