#pragma once
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

// The built-in text table: every text the game shows, by fixed id, in each
// language the program carries. Texts are constant strings of the program; a
// reader copies them or passes them as a format with its own arguments.
class Language {
public:
    static constexpr int LANGUAGE_MAX = 1;
    static constexpr int NUMTEXTS = 1613;

    // Ids that this table itself gives meaning to.
    enum {
        TEXT_THOUSANDSEPARATOR = 3,
        TEXT_DIK_UNKNOWN = 10,
        TEXT_FIRST_KEYNAME = 11,
        TEXT_LAST_KEYNAME = 198,
        TEXT_COUNTRYNONE = 199,
        KEY_SLOTS = 312,
    };

    // One row of a language: the text of one id under its key.
    struct Entry {
        int id;
        const char* key;
        const char* text;
    };
    // The built-in language (English), one row per id in id order.
    static const Entry ENGLISH[NUMTEXTS];

    // Builds the table of the built-in languages; a text id without a text in any
    // language ends the program.
    Language();
    // Builds language 0 from the rows given (tests build incomplete tables).
    explicit Language(std::span<const Entry> language0);
    ~Language();
    Language(const Language&) = delete;
    Language& operator=(const Language&) = delete;

    // Makes the language current for every reader and names the input service's
    // key slots in it.
    void setCurrentLanguage(int language);
    int getCurrentLanguage() const { return currentLanguage; }

    // The text of an id in the current language.
    const char* text(int id) const
    {
        if (currentLanguage < 0 || id < 0 || id >= NUMTEXTS)
            failRead(true, currentLanguage, id);
        return texts[currentLanguage][id];
    }
    // The text of an id in a named language (the language flags, the font loader).
    const char* text(int language, int id) const
    {
        if (language < 0 || language >= LANGUAGE_MAX || id < 0 || id >= NUMTEXTS)
            failRead(false, language, id);
        return texts[language][id];
    }

    // The id whose key this is, or -1.
    int idOfKey(std::string_view key) const;
    // The text id of a country index of the country table (0 = not specified).
    static int countryTextId(int countryIndex) { return TEXT_COUNTRYNONE + countryIndex; }
    // The language the loader sets at its last step: the configured single language,
    // or in multi-language mode the user's choice when it is a valid language and
    // -1 when the player still has to choose.
    static int startLanguage(bool bMultilanguage, int defaultLanguage, int singleLanguage);
    // Fills the names of the 312 input key slots from the current language.
    void fillKeyNames(std::span<std::string, KEY_SLOTS> keyNames) const;

private:
    void build(std::span<const Entry> language0);
    // A read outside the table, or through the current language before one is set.
    [[noreturn]] static void failRead(bool bCurrent, int language, int id);

    const char* texts[LANGUAGE_MAX][NUMTEXTS];
    int currentLanguage = -1;
    std::unordered_map<std::string_view, int> keyIds;
};
