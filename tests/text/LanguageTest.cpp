/*
 * Checks the built-in English text table. The table must match a reviewed copy in the test data,
 * and each id must have a text and a unique upper-case key. Texts may use only allowed bytes and
 * well-formed colour markers, and only listed texts may contain printf conversions. Out-of-range
 * or premature reads must stop with an assertion. The fixture tests start the engine and check
 * that setting a language fills in the input's key names.
 */
#include "support/TestPaths.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "support/EngineFixture.h"
#include "text/Language.h"
#include <gtest/gtest.h>
#include <cctype>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <vector>

namespace {
// Death tests expect the process to exit with code 255.
const ::testing::ExitedWithCode FATAL(255);

// A line of the reviewed copy: the key and text that the design fixes for an id.
// The key is "-" where the design leaves it open and the text "*" where the
// design leaves the wording to us; texts are quoted with control bytes and the
// double quote written as \xNN.
struct Reviewed {
    int id;
    std::string key;
    bool bFixedText;
    std::string text;
};

// Copies every character except "\xNN", which becomes one byte; for example, "\x41" becomes 0x41.
std::string unescape(const std::string& written)
{
    std::string bytes;
    for (size_t i = 0; i < written.size(); ++i) {
        if (written.compare(i, 2, "\\x") == 0) {
            bytes += static_cast<char>(std::stoi(written.substr(i + 2, 2), nullptr, 16));
            // Adding 3 here, plus the loop's ++i, moves past all four characters of the escape.
            i += 3;
        } else {
            bytes += written[i];
        }
    }
    return bytes;
}

std::vector<Reviewed> readReviewedCopy()
{
    std::ifstream in(std::string(krtTestDataDir()) + "/verbatim_texts.tsv", std::ios::binary);
    std::vector<Reviewed> rows;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string id, key, text;
        // Each line is id, key and text, separated by tabs; the text runs to the end of the line.
        std::getline(fields, id, '\t');
        std::getline(fields, key, '\t');
        std::getline(fields, text);
        // A fixed text is stored between quotes, so its first and last characters are cut off
        // before unescaping; "*" keeps an empty text.
        bool bFixed = text != "*";
        rows.push_back({std::stoi(id), key, bFixed, bFixed ? unescape(text.substr(1, text.size() - 2)) : ""});
    }
    return rows;
}

std::vector<std::string> conversionsOf(const char* text)
{
    // Matches %d, %s and %f, with an optional one-digit precision and an optional l, as in
    // "%.2lf"; other conversions such as %i are not found.
    static const std::regex conversion("%(\\.[0-9])?l?[dsf]");
    std::vector<std::string> found;
    std::string s(text);
    for (auto it = std::sregex_iterator(s.begin(), s.end(), conversion); it != std::sregex_iterator(); ++it)
        found.push_back(it->str());
    return found;
}

// One default-made table, shared by the tests that only read language 0 by explicit index.
const Language& english()
{
    static Language table;
    return table;
}

class LanguageKeyNames : public EngineFixture {};
} // namespace

TEST(Language, MatchesTheReviewedCopyOfEveryVerbatimText)
{
    std::vector<Reviewed> rows = readReviewedCopy();
    // The reviewed copy holds one row per text id, in id order.
    ASSERT_EQ(rows.size(), size_t(Language::NUMTEXTS));
    int fixedTexts = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        const Reviewed& row = rows[i];
        const Language::Entry& entry = Language::ENGLISH[i];
        ASSERT_EQ(row.id, int(i));
        ASSERT_EQ(entry.id, int(i)) << "rows of the built-in table are in id order";
        // A "-" key leaves the key unchecked, and only fixed texts are compared byte for byte.
        if (row.key != "-") {
            EXPECT_EQ(entry.key, row.key) << "id " << i;
        }
        if (row.bFixedText) {
            EXPECT_EQ(english().text(0, int(i)), row.text) << "id " << i << " " << row.key;
            ++fixedTexts;
        }
    }
    // A copy made mostly of "*" rows would pass the comparisons with little checked, so a large
    // number of fixed texts is required.
    EXPECT_GT(fixedTexts, 800);
}

TEST(Language, EverySlotHasATextAndAUniqueKey)
{
    std::set<std::string> keys;
    // Keys may hold upper-case letters, digits and underscores, and idOfKey must give back the
    // slot.
    static const std::regex keyForm("[A-Z0-9_]+");
    for (int id = 0; id < Language::NUMTEXTS; ++id) {
        ASSERT_NE(english().text(0, id), nullptr);
        const char* key = Language::ENGLISH[id].key;
        EXPECT_TRUE(std::regex_match(key, keyForm)) << key;
        EXPECT_TRUE(keys.insert(key).second) << "duplicate key " << key;
        EXPECT_EQ(english().idOfKey(key), id);
    }
    EXPECT_EQ(english().idOfKey("WAVEX"), 1442);
    EXPECT_EQ(english().idOfKey("NOSUCHKEY"), -1);
    // The empty text counts as present; reserved ids hold it.
    for (int id : {0, 2, 9, 460, 594, 595, 1038, 1128, 1603, 1612})
        EXPECT_STREQ(english().text(0, id), "") << id;
}

TEST(Language, TextsUseOnlyTheFontsBytesAndWellFormedColourMarkers)
{
    // The bytes allowed outside printable ASCII are these nine and 0x1E, which must open a marker
    // of six hex digits in braces.
    static const std::string icons("\x02\x03\x04\x05\x06\x09\x0A\x0D\x0E", 9);
    static const std::regex colour("\x1E\\{[0-9a-fA-F]{6}\\}");
    for (int id = 0; id < Language::NUMTEXTS; ++id) {
        std::string text = english().text(0, id);
        for (unsigned char c : text)
            EXPECT_TRUE((c >= 32 && c < 127) || c == 0x1E || icons.find(char(c)) != std::string::npos)
                << "id " << id << " byte " << int(c);
        // Removing every well-formed marker must leave no 0x1E; for example, 0x1E{12345} has five
        // digits, stays behind, and fails.
        std::string rest = std::regex_replace(text, colour, "");
        EXPECT_EQ(rest.find('\x1E'), std::string::npos) << "id " << id << " has a broken colour marker";
    }
}

TEST(Language, OnlyTheFormatTextsCarryConversions)
{
    // Readers fill these texts as formats, with exactly these arguments; every
    // other text is shown as it stands and must not look like a format.
    const std::map<std::string, std::vector<std::string>> formats = {
        {"HELLO", {"%s"}},
        {"FPSTESTRESULT", {"%.1lf"}},
        {"FPSTESTFAIL2", {"%.0lf"}},
        {"FAILEDWITHCODE", {"%d"}},
        {"ERRORREPORTUPLOADING", {"%s"}},
        {"ERRORMINVERSIONCLIENT", {"%s", "%.2lf"}},
        {"ERRORMINVERSIONSERVER", {"%s", "%.2lf"}},
        {"CONNECTEDTO", {"%s"}},
        {"DISCONNECTEDFROM", {"%s"}},
        {"PLAYERJOINED", {"%s"}},
        {"PLAYERLEFT", {"%s"}},
        {"NETMANAGERRECEIVEDERROR", {"%s"}},
        {"NETMANAGERMATCHEDWITH", {"%s"}},
        {"NETMANAGERATTEMPTNORESPONSE", {"%d"}},
        {"UNLOCKED", {"%d", "%d"}},
        {"CHAPTERX", {"%d"}},
        {"WAVEX", {"%d"}},
        {"TIPCHAT", {"%s"}},
        {"TIPFLYAROUND", {"%s", "%s", "%s", "%s"}},
        {"TIPFIRE", {"%s", "%s"}},
        {"TIPMISSILES", {"%s", "%s"}},
        {"TIPPAUSE", {"%s"}},
        {"TIPSATELLITEFIRE", {"%s", "%s"}},
        {"TIPSATELLITEFIREREMINDER", {"%s", "%s"}},
    };
    // A key missing from the map must give no conversions, and a listed key must give exactly its
    // list, in order.
    for (int id = 0; id < Language::NUMTEXTS; ++id) {
        auto it = formats.find(Language::ENGLISH[id].key);
        std::vector<std::string> expected = it == formats.end() ? std::vector<std::string>{} : it->second;
        EXPECT_EQ(conversionsOf(english().text(0, id)), expected) << "id " << id;
    }
}

TEST(Language, TellingTexts)
{
    struct Case {
        int id;
        const char* bytes;
    };
    // Samples are compared byte for byte: control bytes before or after a word, a quoted sentence,
    // two colour markers, and a format.
    const Case cases[] = {
        {1, "English"},
        {3, ","},
        {448, "\x09  Back"},
        {449, "Next  \x0A"},
        {450, "\x02  Cancel"},
        {576, "\"I eat Vorlens for breakfast!\""},
        {724, "\x0E Unlock"},
        {1161, "\x1E{ffff00}WHAT\x1E{000001}?!"},
        {1442, "Wave %d"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(english().text(0, c.id), c.bytes) << c.id;
}

TEST(Language, ThousandsSeparatorIsOneCharacterBetweenGroupsOfThree)
{
    // The number formatter steps four characters per group, so the separator is
    // exactly one character.
    std::string separator = english().text(0, Language::TEXT_THOUSANDSEPARATOR);
    ASSERT_EQ(separator.size(), 1u);
    std::string digits = "1234567";
    // Inserting from the right with "," as separator: p = 3 gives "1234,567", p = 7 gives
    // "1,234,567" (9 characters), and p = 11 ends the loop.
    for (size_t p = 3; p < digits.size(); p += 4)
        digits.insert(digits.size() - p, separator);
    EXPECT_EQ(digits, "1,234,567");
}

TEST(Language, CountriesByIndex)
{
    struct Case {
        int index, id;
        const char* name;
    };
    const Case cases[] = {
        {0, 199, "not specified"}, {1, 200, "Afghanistan"}, {236, 435, "Yemen"},
        {237, 436, "Serbia"},      {238, 437, "Montenegro"}, {240, 439, "Zimbabwe"},
    };
    for (const Case& c : cases) {
        // In these samples, country index i maps to text id 199 + i; for example, 240 maps to 439.
        EXPECT_EQ(Language::countryTextId(c.index), c.id);
        EXPECT_STREQ(english().text(0, Language::countryTextId(c.index)), c.name) << c.index;
    }
}

TEST(Language, StartLanguageFollowsTheConfiguredMode)
{
    struct Case {
        bool bMultilanguage;
        int defaultLanguage, singleLanguage, expected;
    };
    // Without multilanguage the start language is 0 whatever the other values. With it, default 0
    // gives 0, and every other default tried, -1 included, gives -1.
    const Case cases[] = {
        {false, -1, 0, 0}, {false, 5, 0, 0}, {false, 0, 5, 0},
        {true, 0, 0, 0},   {true, -1, 0, -1}, {true, 1, 0, -1}, {true, 7, 0, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Language::startLanguage(c.bMultilanguage, c.defaultLanguage, c.singleLanguage), c.expected)
            << c.bMultilanguage << " " << c.defaultLanguage << " " << c.singleLanguage;
}

TEST(LanguageDeathTest, AMissingTextStopsStartUp)
{
    // With the WAVEX row removed, building a Language from the rows must exit, naming id 1442 and
    // language 0.
    std::vector<Language::Entry> rows(std::begin(Language::ENGLISH), std::end(Language::ENGLISH));
    std::erase_if(rows, [](const Language::Entry& e) { return std::string(e.key) == "WAVEX"; });
    EXPECT_EXIT(Language{rows}, FATAL, "String 1442 is missing from language 0\\.");
}

TEST(LanguageDeathTest, ReadingBeforeALanguageIsSetOrOutsideTheTableIsAnAssertion)
{
    // No current language is set, so the one-argument read asserts. The two-argument reads check
    // the language index and both ends of the id range.
    Language table;
    EXPECT_EXIT(table.text(440), FATAL, "currentLanguage>=0");
    EXPECT_EXIT(table.text(1, 1), FATAL, "language<LANGUAGE_MAX");
    EXPECT_EXIT(table.text(0, Language::NUMTEXTS), FATAL, "id>=0 && id<NUMTEXTS");
    EXPECT_EXIT(table.text(0, -1), FATAL, "id>=0 && id<NUMTEXTS");
}

TEST_F(LanguageKeyNames, SettingTheLanguageNamesTheKeySlots)
{
    startEngine();
    QelInput& input = *qel->pQelInput;
    // Before setCurrentLanguage, every key name is empty.
    for (const std::string& name : input.keyNames)
        EXPECT_EQ(name, "") << "no names before a language is set";

    qel->pLanguage->setCurrentLanguage(0);
    EXPECT_EQ(qel->pLanguage->getCurrentLanguage(), 0);
    struct Case {
        int slot;
        const char* name;
    };
    // Slots from 256 hold joystick directions and buttons, and from 304 the mouse; slots without a
    // name read "UNKNOWN-" and their number.
    const Case cases[] = {
        {0, ""},          {1, "ESC"},           {14, "BACKSPACE"},    {28, "ENTER"},
        {56, "LALT"},     {57, "SPACE"},        {84, "UNKNOWN-84"},   {86, "OEM 102"},
        {87, "F11"},      {184, "RALT"},        {200, "\x05"},        {201, "PRIOR"},
        {203, "\x03"},    {205, "\x04"},        {208, "\x06"},        {237, "MEDIASELECT"},
        {238, "UNKNOWN-238"}, {255, "UNKNOWN-255"}, {256, "JOYUP"},   {259, "JOYRIGHT"},
        {260, "UNKNOWN-260"}, {271, "UNKNOWN-271"}, {272, "JOYBUTTON0"}, {303, "JOYBUTTON31"},
        {304, "MOUSEUP"}, {307, "MOUSERIGHT"},  {308, "MOUSEBUTTON0"}, {310, "MOUSEBUTTON2"},
        {311, "MOUSEBUTTON3"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(input.keyNames[c.slot], c.name) << "slot " << c.slot;

    int unknown = 0;
    for (const std::string& name : input.keyNames)
        unknown += name.starts_with("UNKNOWN-");
    EXPECT_EQ(unknown, 123) << "111 unnamed keyboard codes and codes 260-271";
    EXPECT_STREQ(qel->pLanguage->text(1442), "Wave %d");
}

TEST_F(LanguageKeyNames, ALanguageOutsideTheTableIsAnAssertion)
{
    startEngine();
    // Language 0 is the only valid index here, so -1 and 1 are both refused.
    EXPECT_EXIT(qel->pLanguage->setCurrentLanguage(-1), FATAL, "currentLanguage>=0");
    EXPECT_EXIT(qel->pLanguage->setCurrentLanguage(1), FATAL, "currentLanguage<LANGUAGE_MAX");
}
