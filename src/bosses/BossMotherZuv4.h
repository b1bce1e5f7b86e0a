#pragma once
#include "enemies/groups/EnemyGroup.h"
#include "engine/Vector3.h"
#include <array>

class MotherZuv4Chip;
class Texture;

// The invisible group of the mother hen's hull: 102 chips of shell, laid out
// by the hot spots of the frames of the chip sheet, which the first group
// made reads once for every later one. The hen and the egg white build on it.
class BossMotherZuv4 : public EnemyGroup {
public:
    static constexpr int NUMCHIPS = 102;
    static constexpr const char* CHIP_SHEET = "bossMotherZuv4Chips";

    BossMotherZuv4();
    const RuntimeClassRecord* getClass() const override;

    // The chip offsets from the sheet's hot spots, whose frames are then
    // centred on their own position. A sheet without exactly 102 frames is
    // fatal. Nothing is done when the sheet in use has been read already.
    static void buildChipOffsets();
    // The chip's place in the hull's own frame; the origin for an index
    // outside the hull.
    static Vector3 chipOffset(int index);
    static bool isChipIndex(int index) { return index >= 0 && index < NUMCHIPS; }

    static const RuntimeClassRecord classRecord;

    static std::array<Vector3, NUMCHIPS> chipOffsets;
    static bool bChipOffsetsBuilt;

protected:
    // The hull turns with its travel, the picture's top to the front.
    void followMotion() override;
    // Every chip of the hull, made by the maker with those hit points, as the
    // members that ride on the group at their offsets, turning and scaling
    // with it.
    void buildChips(MotherZuv4Chip* (*make)(), int hitPoints);

private:
    // The sheet whose frames were centred.
    static const Texture* centredSheet;
};
