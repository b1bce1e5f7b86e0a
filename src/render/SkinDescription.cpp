/*
 * Turns an ini file's numbered "Skin i" sections into sub-image rectangles with hot spots, and
 * gives the whole image as the one sub-image when there is no description.
 */
#include "render/SkinDescription.h"
#include "engine/ErrorManager.h"
#include "engine/MemoryIniFile.h"
#include "engine/Utilities.h"
#include <cstdint>

// The rectangle's fields go left, top, bottom, right, so it spans (0, 0) to (width, height) and
// the hot spot stays at the origin.
SkinDescription SkinDescription::wholeImage(int width, int height) { return {{0, 0, height, width}, {}}; }

Vector3 SkinDescription::hotspotFor(int width, int height, int adjustX, int adjustY)
{
    // For example, width 5, height 3 and adjustments 2 and 1 give (-0.5 - 2, 0.5 + 1) = (-2.5,
    // 1.5); even sizes with no adjustment give (0, 0).
    float x = (width % 2 != 0 ? -0.5f : 0.0f) - static_cast<float>(adjustX);
    float y = (height % 2 != 0 ? 0.5f : 0.0f) + static_cast<float>(adjustY);
    return {x, y, 0.0f};
}

// [Skin 0]
// left=, top=, width=, height=      required, image pixels, y downwards
// origin_adjust_x=, origin_adjust_y= optional, 0 when absent
std::vector<SkinDescription> SkinDescription::readAll(MemoryIniFile& ini)
{
    int count = static_cast<int>(ini.sections.size());
    std::vector<SkinDescription> skins;
    skins.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        std::string section = formatString("Skin %d", i);
        int left = ini.getInt(section, "left");
        int top = ini.getInt(section, "top");
        int width = ini.getInt(section, "width");
        int height = ini.getInt(section, "height");
        int adjustX = ini.hasKey(section, "origin_adjust_x") ? ini.getInt(section, "origin_adjust_x") : 0;
        int adjustY = ini.hasKey(section, "origin_adjust_y") ? ini.getInt(section, "origin_adjust_y") : 0;
        // The right and bottom edges are summed in 64 bits, so a sum past INT32_MAX is caught
        // before top + height or left + width is stored as int; such a rectangle, or a negative
        // size, goes to fatalError.
        if (width < 0 || height < 0 || int64_t(left) + width > INT32_MAX || int64_t(top) + height > INT32_MAX)
            fatalError("SkinDescription::readAll",
                       formatString("%s of '%s' has an invalid rectangle.", section.c_str(), ini.fileName.c_str()));
        skins.push_back({{left, top, top + height, left + width}, hotspotFor(width, height, adjustX, adjustY)});
    }
    return skins;
}
