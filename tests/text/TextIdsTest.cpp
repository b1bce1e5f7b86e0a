/*
 * Checks that each named text id indexes the row of the English table whose key matches its name
 * and whose stored id equals that index, and that the TEXT_NULL row has the key NULL.
 */
#include "text/Language.h"
#include "text/TextIds.h"
#include <gtest/gtest.h>

// The named ids are the table's own: each key names the row of its id.
TEST(TextIds, NamesMatchTheRowsOfTheTable)
{
    struct Case {
        const char* key;
        int id;
    };
    const Case cases[] = {{"LANGUAGENAME", textid::LANGUAGENAME}, {"BACK", textid::BACK},
                          {"NEXT", textid::NEXT},                 {"PAUSED", textid::PAUSED},
                          {"SENDCHATMESSAGE", textid::SENDCHATMESSAGE}, {"PLAYERJOINED", textid::PLAYERJOINED},
                          {"STARTGAME", textid::STARTGAME},       {"DIFFICULTY2HINT", textid::DIFFICULTY2HINT}};
    for (const Case& c : cases) {
        // These are ASSERTs, not EXPECTs, so an out-of-range id ends the test before ENGLISH is
        // indexed with it.
        ASSERT_GE(c.id, 0);
        ASSERT_LT(c.id, Language::NUMTEXTS);
        EXPECT_STREQ(Language::ENGLISH[c.id].key, c.key);
        EXPECT_EQ(Language::ENGLISH[c.id].id, c.id);
    }
    EXPECT_STREQ(Language::ENGLISH[textid::TEXT_NULL].key, "NULL");
}
