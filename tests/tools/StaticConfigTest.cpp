#include "support/TestPaths.h"
#include "engine/MemoryIniFile.h"
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

// The static configuration the build puts beside the program holds every key
// the engine reads from it, each in a form its reader accepts.
TEST(StaticConfiguration, HoldsEveryKeyTheEngineReads)
{
    std::ifstream file(std::string(krtRuntimeDir()) + "/KRT.cfg.static", std::ios::binary);
    ASSERT_TRUE(file) << "the build did not put KRT.cfg.static beside the program";
    std::stringstream text;
    text << file.rdbuf();
    MemoryIniFile ini("KRT.cfg.static", text.str());

    struct Key {
        const char* section;
        const char* key;
        const char* pattern;   // what the value must look like
    };
    const Key keys[] = {
        {"Language", "bMultilanguage", "bool"}, {"Language", "singleLanguage", "int"}, {"Edition", "bHoliday", "bool"},
        {"Graphics", "ditherDepth", "int"},     {"Input", "hardwareMouseScaling", "double"},
    };
    for (const Key& k : keys) {
        SCOPED_TRACE(std::string(k.section) + "/" + k.key);
        ASSERT_TRUE(ini.hasKey(k.section, k.key));
        std::string value = ini.getString(k.section, k.key);
        ASSERT_FALSE(value.empty());
        if (std::string(k.pattern) == "bool")
            EXPECT_TRUE(value == "Yes" || value == "No") << value;
        else if (std::string(k.pattern) == "int")
            EXPECT_EQ(std::to_string(ini.getInt(k.section, k.key)), value);
        else
            EXPECT_GT(ini.getDouble(k.section, k.key), 0.0);
    }
    // One language, the first of the text table; dithering left to the device.
    EXPECT_FALSE(ini.getBool("Language", "bMultilanguage"));
    EXPECT_EQ(ini.getInt("Language", "singleLanguage"), 0);
}
