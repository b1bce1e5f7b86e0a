#include "text/Language.h"
#include "engine/ErrorManager.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "engine/Utilities.h"
#include <cstdint>
#include <cstdlib>

namespace {
// Input codes of the keyboard key names, ids 11-154 in id order: the keyboard's
// scan codes in ascending order (the 111 codes missing here have no name).
constexpr uint8_t KEYBOARD_CODES[] = {
    0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, //  11 ESCAPE, 1 ... 7
    0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x10, //  19 8, 9, 0, MINUS, EQUALS, BACK, TAB, Q
    0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, //  27 W, E, R, T, Y, U, I, O
    0x19, 0x1A, 0x1B, 0x1C, 0x1D, 0x1E, 0x1F, 0x20, //  35 P, LBRACKET, RBRACKET, RETURN, LCONTROL, A, S, D
    0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, //  43 F, G, H, J, K, L, SEMICOLON, APOSTROPHE
    0x29, 0x2A, 0x2B, 0x2C, 0x2D, 0x2E, 0x2F, 0x30, //  51 GRAVE, LSHIFT, BACKSLASH, Z, X, C, V, B
    0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, //  59 N, M, COMMA, PERIOD, SLASH, RSHIFT, MULTIPLY, LMENU
    0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x40, //  67 SPACE, CAPITAL, F1 ... F6
    0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, //  75 F7 ... F10, NUMLOCK, SCROLL, NUMPAD7, NUMPAD8
    0x49, 0x4A, 0x4B, 0x4C, 0x4D, 0x4E, 0x4F, 0x50, //  83 NUMPAD9, SUBTRACT, NUMPAD4 ... 6, ADD, NUMPAD1, 2
    0x51, 0x52, 0x53, 0x56, 0x57, 0x58, 0x64, 0x65, //  91 NUMPAD3, NUMPAD0, DECIMAL, OEM_102, F11 ... F14
    0x66, 0x70, 0x73, 0x79, 0x7B, 0x7D, 0x7E, 0x8D, //  99 F15, KANA, ABNT_C1, CONVERT, NOCONVERT, YEN, ABNT_C2, NUMPADEQUALS
    0x90, 0x91, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, // 107 PREVTRACK, AT, COLON, UNDERLINE, KANJI, STOP, AX, UNLABELED
    0x99, 0x9C, 0x9D, 0xA0, 0xA1, 0xA2, 0xA4, 0xAE, // 115 NEXTTRACK, NUMPADENTER, RCONTROL, MUTE, CALCULATOR, PLAYPAUSE, MEDIASTOP, VOLUMEDOWN
    0xB0, 0xB2, 0xB3, 0xB5, 0xB7, 0xB8, 0xC5, 0xC7, // 123 VOLUMEUP, WEBHOME, NUMPADCOMMA, DIVIDE, SYSRQ, RMENU, PAUSE, HOME
    0xC8, 0xC9, 0xCB, 0xCD, 0xCF, 0xD0, 0xD1, 0xD2, // 131 UP, PRIOR, LEFT, RIGHT, END, DOWN, NEXT, INSERT
    0xD3, 0xDB, 0xDC, 0xDD, 0xDE, 0xDF, 0xE3, 0xE5, // 139 DELETE, LWIN, RWIN, APPS, POWER, SLEEP, WAKE, WEBSEARCH
    0xE6, 0xE7, 0xE8, 0xE9, 0xEA, 0xEB, 0xEC, 0xED, // 147 WEBFAVORITES, WEBREFRESH, WEBSTOP, WEBFORWARD, WEBBACK, MYCOMPUTER, MAIL, MEDIASELECT
};
constexpr int FIRST_KEYBOARD_NAME = Language::TEXT_FIRST_KEYNAME;
constexpr int KEYBOARD_NAMES = sizeof(KEYBOARD_CODES);
static_assert(KEYBOARD_NAMES == 144);

// The program's own codes above the keyboard's: consecutive runs of key names.
struct CodeRun {
    int firstId, lastId, firstCode;
};
constexpr CodeRun OWN_CODES[] = {
    {155, 158, 0x100}, // JOYUP, JOYDOWN, JOYLEFT, JOYRIGHT
    {159, 190, 0x110}, // JOYBUTTON0 ... JOYBUTTON31
    {191, 194, 0x130}, // MOUSEUP, MOUSEDOWN, MOUSELEFT, MOUSERIGHT
    {195, 198, 0x134}, // MOUSEBUTTON0 ... MOUSEBUTTON3
};

// The input code that a key-name id names.
int inputCodeOf(int id)
{
    if (id < FIRST_KEYBOARD_NAME + KEYBOARD_NAMES)
        return KEYBOARD_CODES[id - FIRST_KEYBOARD_NAME];
    for (const CodeRun& run : OWN_CODES)
        if (id >= run.firstId && id <= run.lastId)
            return run.firstCode + (id - run.firstId);
    return -1;
}
} // namespace

Language::Language() : Language(std::span<const Entry>(ENGLISH)) {}

Language::Language(std::span<const Entry> language0) { build(language0); }

Language::~Language() = default;

void Language::build(std::span<const Entry> language0)
{
    currentLanguage = -1;
    for (auto& row : texts)
        for (const char*& text : row)
            text = nullptr;
    for (const Entry& entry : language0) {
        qelAssert(entry.id >= 0 && entry.id < NUMTEXTS, "entry.id>=0 && entry.id<NUMTEXTS", "Language::Language");
        keyIds[entry.key] = entry.id;
        texts[0][entry.id] = entry.text;
    }
    // Every slot must hold a text, the empty text included, before anyone reads.
    for (int language = 0; language < LANGUAGE_MAX; ++language)
        for (int id = 0; id < NUMTEXTS; ++id)
            if (!texts[language][id])
                fatalError("Language::Language", formatString("String %d is missing from language %d.", id, language));
}

void Language::setCurrentLanguage(int language)
{
    const char* F = "Language::setCurrentLanguage";
    currentLanguage = language;
    qelAssert(currentLanguage >= 0, "currentLanguage>=0", F);
    qelAssert(currentLanguage < LANGUAGE_MAX, "currentLanguage<LANGUAGE_MAX", F);
    qelAssert(qel && qel->pQelInput, "qel && qel->pQelInput", F);
    fillKeyNames(qel->pQelInput->keyNames);
}

void Language::fillKeyNames(std::span<std::string, KEY_SLOTS> keyNames) const
{
    const char* unknown = text(TEXT_DIK_UNKNOWN);
    for (int code = 0; code < KEY_SLOTS; ++code)
        keyNames[code] = formatString("%s-%d", unknown, code);
    keyNames[0].clear();
    for (int id = TEXT_FIRST_KEYNAME; id <= TEXT_LAST_KEYNAME; ++id)
        keyNames[inputCodeOf(id)] = text(id);
}

int Language::idOfKey(std::string_view key) const
{
    auto it = keyIds.find(key);
    return it == keyIds.end() ? -1 : it->second;
}

int Language::startLanguage(bool bMultilanguage, int defaultLanguage, int singleLanguage)
{
    auto valid = [](int language) { return language >= 0 && language < LANGUAGE_MAX; };
    if (bMultilanguage)
        return valid(defaultLanguage) ? defaultLanguage : -1;
    return valid(singleLanguage) ? singleLanguage : 0;
}

void Language::failRead(bool bCurrent, int language, int id)
{
    const char* F = "Language::text";
    qelAssert(language >= 0, bCurrent ? "currentLanguage>=0" : "language>=0", F);
    qelAssert(language < LANGUAGE_MAX, bCurrent ? "currentLanguage<LANGUAGE_MAX" : "language<LANGUAGE_MAX", F);
    qelAssert(id >= 0 && id < NUMTEXTS, "id>=0 && id<NUMTEXTS", F);
    std::abort();
}
