/*
 * Tests the text entry bound to a caller's char buffer: typing and erasing within the length
 * limit, key repeat, which entries take keys, cursor blinking, and a buffer with no terminator.
 * step() drives one frame: it releases every key slot from 1 to 255, holds the listed keys, moves
 * the game clock on by dt, polls, and ticks the entry with the pointer on it or far away.
 * CountingEntry counts each call of onCharacterTyped.
 */
#include "engine/KeyCode.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "menus/MenuItemTextEntry.h"
#include "support/MenuFixture.h"
#include <cstring>
#include <gtest/gtest.h>

namespace {
class CountingEntry : public MenuItemTextEntry {
public:
    using MenuItemTextEntry::MenuItemTextEntry;
    void onCharacterTyped() override { ++typed; }
    int typed = 0;
};
}

class MenuItemTextEntryTest : public MenuFixture {
protected:
    // One frame of dt with the keys given held (pressed anew when they were up),
    // the entry ticked with the pointer on it unless `away`.
    void step(MenuItemTextEntry& entry, std::initializer_list<int> held, double dt = 0.0625, bool bAway = false)
    {
        // Keys are released every frame, so a key listed in two consecutive steps stays down
        // rather than being pressed again. The empty steps between repeated keys exist for this
        // reason.
        for (int slot = 1; slot < 256; ++slot)
            input->setKeyState(slot, false);
        for (int slot : held)
            input->setKeyState(slot, true);
        // Both timer fields move on, so the repeat timing sees dt pass each frame.
        qel->timer.previousTime = qel->timer.lastTime;
        qel->timer.lastTime += dt;
        input->poll();
        tickWidget(entry, bAway ? 1000.0f : 0.0f, 0.0f);
    }
};

TEST_F(MenuItemTextEntryTest, TypingEditsWithinTheLimitAndTheAllowedCharacters)
{
    char buffer[5] = "ab";
    // A limit of 4 needs five bytes: four characters and the terminator.
    CountingEntry entry(0, 0, 0, "Name", "", buffer, 4);
    EXPECT_EQ(entry.text, "ab");
    struct Key {
        std::initializer_list<int> held;
        const char* text;
        int typed;
    };
    // The typed count goes up for every key that yields a character, even when the character is
    // refused: a full buffer, Return, Tab, Escape, the grave and the tilde. Backspace and the
    // empty frames leave the count unchanged.
    const Key keys[] = {
        {{DIK_C}, "abc", 1},
        {{}, "abc", 1},
        {{DIK_LSHIFT, DIK_D}, "abcD", 2},
        {{DIK_E}, "abcD", 3}, // full: refused, still reported
        {{DIK_BACK}, "abc", 3},
        {{DIK_RETURN}, "abc", 4},
        {{DIK_TAB}, "abc", 5},
        {{DIK_ESCAPE}, "abc", 6},
        {{DIK_GRAVE}, "abc", 7},
        {{}, "abc", 7},
        {{DIK_LSHIFT, DIK_GRAVE}, "abc", 8}, // the tilde
        {{DIK_APOSTROPHE}, "abc'", 9},
        {{DIK_BACK}, "abc", 9},
        {{DIK_SPACE}, "abc ", 10},
        {{DIK_A, DIK_B}, "abc ", 11}, // one character per frame, and the text is full
        {{}, "abc ", 11},
        {{DIK_BACK}, "abc", 11},
        {{}, "abc", 11},
        {{DIK_BACK}, "ab", 11},
        {{}, "ab", 11},
        {{DIK_BACK}, "a", 11},
        {{}, "a", 11},
        {{DIK_BACK}, "", 11},
        {{}, "", 11},
        {{DIK_BACK}, "", 11}, // nothing left to remove
    };
    for (const Key& k : keys) {
        step(entry, k.held);
        EXPECT_EQ(entry.text, k.text);
        EXPECT_STREQ(buffer, k.text) << "the buffer mirrors the text";
        EXPECT_EQ(entry.typed, k.typed) << k.text;
    }
}

TEST_F(MenuItemTextEntryTest, AHeldKeyRepeatsAfterTheDelayAtTheRepeatRate)
{
    input->repeatDelay = 0.25;
    input->repeatRate = 0.125;
    char buffer[16] = "";
    // Frames are 0.0625 s apart. Frames 4, 6 and 8 fall at 0.25, 0.375 and 0.5 s, so the first
    // press plus three repeats make four x's.
    MenuItemTextEntry entry(0, 0, 0, "Name", "", buffer, 15);
    // Pressed at frame 0; repeats at 0.25 s and every 0.125 s after it.
    for (int frame = 0; frame <= 8; ++frame)
        step(entry, {DIK_X});
    EXPECT_EQ(entry.text, "xxxx");
}

TEST_F(MenuItemTextEntryTest, OnlyAHoveredEnabledEntryTakesKeysAndShowsTheCursor)
{
    char buffer[8] = "";
    MenuItemTextEntry entry(0, 0, 0, "Name", "", buffer, 7);
    // With the pointer at 1000 the entry is not hovered, so it takes no key and shows no cursor.
    step(entry, {DIK_A}, 0.0625, true);
    EXPECT_EQ(entry.text, "");
    EXPECT_FALSE(entry.bCursorVisible);
    entry.bForceHover = true;
    step(entry, {DIK_B}, 0.0625, true);
    EXPECT_EQ(entry.text, "b") << "forced hover takes the keyboard wherever the pointer is";
    entry.bDisabled = true;
    step(entry, {DIK_C});
    EXPECT_EQ(entry.text, "b");
    EXPECT_FALSE(entry.bCursorVisible);
    entry.bDisabled = false;
    // An empty step releases the keys and gives the entry a tick while enabled.
    step(entry, {});

    // The underscore: on for an eighth of a second, off for the next.
    struct Blink {
        double time;
        bool bVisible;
    };
    // The cursor shows while time modulo 0.25 is below 0.125. At 2.26 that remainder is 0.01, so
    // the cursor is on. At 2.4 it is 0.15, so the cursor is off.
    for (Blink b : {Blink{2.0, true}, Blink{2.124, true}, Blink{2.125, false}, Blink{2.26, true}, Blink{2.4, false}}) {
        qel->timer.lastTime = b.time;
        tickWidget(entry, 0, 0);
        EXPECT_EQ(entry.bCursorVisible, b.bVisible) << b.time;
    }
}

TEST_F(MenuItemTextEntryTest, ABufferWithoutItsZeroIsReadOnlyToTheLimit)
{
    char buffer[6] = {'a', 'b', 'c', 'd', 'e', '!'};
    MenuItemTextEntry entry(0, 0, 0, "Name", "", buffer, 4);
    // With no zero byte, the text takes only the first maxLength bytes.
    EXPECT_EQ(entry.text, "abcd");
    // One tick writes the terminator into buffer[4], which is the (maxLength + 1)th byte.
    step(entry, {});
    EXPECT_EQ(std::memcmp(buffer, "abcd\0!", 6), 0) << "nothing written past maxLength + 1 bytes";
}
