/*
 * Tests MemoryIniFile, a key store grouped in sections and kept in memory. It covers the parsing
 * rules for text handed to the constructor, the typed setters and getters with the text forms they
 * store, and save. Save writes every section with CR LF line ends, and the result reads back the
 * same from disk.
 */
#include <fstream>
#include "engine/FileManager.h"
#include "engine/MemoryIniFile.h"
#include "engine/Qel.h"
#include "support/EngineFixture.h"
#include <gtest/gtest.h>

TEST(MemoryIniFile, ParsingRules)
{
    MemoryIniFile ini("x.cfg",
                      "top=1\n"
                      "  [Sound]  \r\n"
                      "volume=5\r\n"
                      "volume=9\n"
                      "a = b\n"
                      "empty=\n"
                      "eq=x=y\n"
                      "[Soun\n"
                      "k=v\n"
                      ";comment=kept\n"
                      "[]\n"
                      "e=1\n"
                      "[Sound]\n"
                      "late=yes\n"
                      "last=Yes");
    struct Case { const char* section; const char* key; const char* value; };
    // Keys before any header go to section "". "[Soun" becomes section "Sou", losing its last
    // character just as "]" would be lost. "[]" returns to "", and a repeated "[Sound]" adds to
    // the existing section. Spaces around "=" stay in key and value, and only the first "=" splits
    // the line.
    const Case cases[] = {
        {"", "top", "1"},          {"Sound", "volume", "5"}, // the first value wins
        {"Sound", "a ", " b"},     {"Sound", "empty", ""},    {"Sound", "eq", "x=y"},
        {"Sou", "k", "v"},         {"Sou", ";comment", "kept"}, {"", "e", "1"},
        {"Sound", "late", "yes"},  {"Sound", "last", "Yes"}, // no line feed at the end
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(ini.hasKey(c.section, c.key)) << c.section << "/" << c.key;
        EXPECT_EQ(ini.getString(c.section, c.key), c.value) << c.section << "/" << c.key;
    }
    // Only "Yes" as written reads true. An empty value reads false as a bool and 0 as an int.
    EXPECT_FALSE(ini.getBool("Sound", "late")); // small "yes" is false
    EXPECT_TRUE(ini.getBool("Sound", "last"));
    EXPECT_FALSE(ini.getBool("Sound", "empty"));
    EXPECT_EQ(ini.getInt("Sound", "empty"), 0);
    EXPECT_EQ(ini.getInt("Sound", "volume"), 5);
}

TEST(MemoryIniFile, TypedSettersAndTextForms)
{
    MemoryIniFile ini("x.cfg", "");
    ini.setDouble("S", "d", 0.5);
    ini.setDouble("S", "q", 0.25);
    ini.setInt("S", "i", -12);
    ini.setBool("S", "b", true);
    ini.setBool("S", "n", false);
    // A setter replaces the earlier int, while duplicate keys in parsed text keep their first
    // value.
    ini.setString("S", "i", "7"); // the last value set wins
    // Doubles are stored with eight decimals and booleans as "Yes" or "No".
    EXPECT_EQ(ini.getString("S", "d"), "0.50000000");
    EXPECT_DOUBLE_EQ(ini.getDouble("S", "q"), 0.25);
    EXPECT_EQ(ini.getInt("S", "i"), 7);
    EXPECT_TRUE(ini.getBool("S", "b"));
    EXPECT_EQ(ini.getString("S", "n"), "No");
}

class MemoryIniFileSave : public EngineFixture {};

TEST_F(MemoryIniFileSave, SaveWritesEverySectionAndReadsBackTheSame)
{
    startEngine();
    std::string name = temp.file("saved.cfg");
    {
        MemoryIniFile ini(name);
        ini.setString("A", "k", "v w");
        ini.setDouble("B", "x", 0.25);
        // Looking up a key adds its section even when the key is missing, and save then writes
        // that section with no keys.
        ini.hasKey("Asked", "nothing"); // creates the empty section
        ASSERT_TRUE(ini.save());
    }
    std::string text = temp.read("saved.cfg");
    // Each section is written as its header, its keys, then an empty CR LF line.
    EXPECT_NE(text.find("[Asked]\r\n\r\n"), std::string::npos);
    EXPECT_NE(text.find("[B]\r\nx=0.25000000\r\n\r\n"), std::string::npos);
    EXPECT_FALSE(std::ifstream(name + ".tmp")) << "no temporary file is left behind";
    // A user file is read from disk while the archive is in use.
    qel->pFileManager->bForceDisk = true;
    MemoryIniFile back(name);
    qel->pFileManager->bForceDisk = false;
    EXPECT_EQ(back.getString("A", "k"), "v w");
    EXPECT_EQ(back.getString("B", "x"), "0.25000000");

    MemoryIniFile nowhere(temp.file("no/such/folder/x.cfg"));
    nowhere.setInt("A", "b", 1);
    // A missing folder makes save return false and log the failure instead of ending the program.
    EXPECT_FALSE(nowhere.save());
    EXPECT_NE(logText().find("Could not write"), std::string::npos);
}

TEST_F(MemoryIniFileSave, MissingKeyIsFatalWithItsMessage)
{
    startEngine();
    MemoryIniFile ini("x.cfg", "[Edition]\n");
    // A key absent from an existing section is fatal and ends the process with 255.
    EXPECT_EXIT(ini.getString("Edition", "bHoliday"), ::testing::ExitedWithCode(255),
                "Key 'bHoliday' could not be found in section 'Edition'.");
}
