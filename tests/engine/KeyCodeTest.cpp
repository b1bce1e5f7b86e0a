/*
 * Checks KEY_CODE_NAMES, the list of code and DIK_ name pairs, in three ways. Its keyboard part
 * must rise strictly below 256. Fixed rows pin codes at chosen positions, including the joystick
 * and mouse codes past the keyboard. The English text table and QelInput's keyNames must agree
 * with it entry for entry.
 */
#include "engine/KeyCode.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "support/EngineFixture.h"
#include "text/Language.h"
#include <gtest/gtest.h>
#include <set>
#include <string>

TEST(KeyCode, NamedKeyboardKeysAscendInCodeOrder)
{
    std::set<std::string> keys;
    int previous = 0;
    // Strictly rising codes rule out a repeated code in the keyboard part, and the set rules out a
    // repeated name, giving 144 distinct keys.
    for (int i = 0; i < NAMED_KEYBOARD_KEYS; ++i) {
        const KeyCodeName& k = KEY_CODE_NAMES[i];
        EXPECT_GT(k.code, previous) << k.key;
        EXPECT_LT(k.code, 256) << k.key;
        EXPECT_EQ(std::string(k.key).rfind("DIK_", 0), 0u) << k.key;
        keys.insert(k.key);
        previous = k.code;
    }
    EXPECT_EQ(keys.size(), 144u);
}

TEST(KeyCode, CodesAndKeysOfTheTextTable)
{
    struct Case {
        int index;
        int code;
        const char* key;
    };
    // Index = text id - 11.
    const Case cases[] = {
        {0,   1,     "DIK_ESCAPE"},
        {13,  14,    "DIK_BACK"},
        {27,  28,    "DIK_RETURN"},
        {55,  0x38,  "DIK_LMENU"},
        {83,  0x56,  "DIK_OEM_102"},
        {106, 0x9D,  "DIK_RCONTROL"},
        {117, 0xB8,  "DIK_RMENU"},
        {120, 200,   "DIK_UP"},
        {122, 203,   "DIK_LEFT"},
        {123, 205,   "DIK_RIGHT"},
        {125, 208,   "DIK_DOWN"},
        {143, 237,   "DIK_MEDIASELECT"},
        {144, 256,   "DIK_JOYUP"},
        {147, 259,   "DIK_JOYRIGHT"},
        {148, 272,   "DIK_JOYBUTTON0"},
        {179, 303,   "DIK_JOYBUTTON31"},
        {180, 304,   "DIK_MOUSEUP"},
        {186, 310,   "DIK_MOUSEBUTTON2"},
        {187, 311,   "DIK_MOUSEBUTTON3"},
    };
    // The 188 entries are 144 keyboard keys, then joystick and mouse codes. From index 148, the 32
    // joystick buttons run from 272 to 303 one to one, so index 179 is DIK_JOYBUTTON31, followed
    // by the mouse codes from 304.
    ASSERT_EQ(KEY_CODE_NAMES.size(), 188u);
    for (const Case& c : cases) {
        EXPECT_EQ(KEY_CODE_NAMES[c.index].code, c.code) << c.key;
        EXPECT_STREQ(KEY_CODE_NAMES[c.index].key, c.key);
    }
}

class KeyCodeNames : public EngineFixture {};

// The codes here and the key names of the text table are two views of one list.
TEST_F(KeyCodeNames, EveryCodeBearsTheNameOfItsTextKey)
{
    startEngine();
    // Language 0 is compared here against Language::ENGLISH, whose key-name entries start at
    // TEXT_FIRST_KEYNAME.
    qel->pLanguage->setCurrentLanguage(0);
    for (size_t i = 0; i < KEY_CODE_NAMES.size(); ++i) {
        const KeyCodeName& k = KEY_CODE_NAMES[i];
        const Language::Entry& entry = Language::ENGLISH[Language::TEXT_FIRST_KEYNAME + i];
        EXPECT_STREQ(entry.key, k.key);
        // keyNames is indexed by key code, not table position. For example, the text at
        // TEXT_FIRST_KEYNAME + 144 must sit at keyNames[256].
        EXPECT_EQ(qel->pQelInput->keyNames[k.code], entry.text) << k.key;
    }
}
