/*
 * Builds the text table of language 0 from id/key/text rows, maps each key to its id, and serves
 * texts by id once a current language is set. Setting a language also rewrites the input service's
 * key-slot names from the key-name ids. A read through an unset language, or with an id out of
 * range, ends in failRead.
 */
#include "text/Language.h"
#include "engine/ErrorManager.h"
#include "engine/KeyCode.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "engine/Utilities.h"
#include <cstdint>
#include <cstdlib>

namespace {
// The key names of the text table are in the order of the key-code table.
int inputCodeOf(int id) { return KEY_CODE_NAMES[static_cast<size_t>(id - Language::TEXT_FIRST_KEYNAME)].code; }
// Each id from 11 to 198 has one key-code entry, so id 11 reads entry 0.
static_assert(Language::TEXT_LAST_KEYNAME - Language::TEXT_FIRST_KEYNAME + 1 == KEY_CODE_NAMES.size());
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
    // A repeated key or id keeps the value of the last row that names it.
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
    // Every slot first gets the unknown-key text with its number, and slot 0 gets none. The named
    // keys then overwrite the slots of their own codes.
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
    // In multi-language mode the stored choice counts only when it is valid, else -1. Otherwise an
    // invalid single language falls back to 0, so 3 gives 0.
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
    // The assertions report which bound failed. abort keeps the function from returning if they do
    // not stop the program.
    std::abort();
}
