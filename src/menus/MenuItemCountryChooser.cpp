/*
 * Picks a country by stepping through a code-sorted view of the country table, then writes that
 * country's code and world-map location into the global settings. The owner's int holds a display
 * position, not a table index: countryOrder, shared by all instances and rebuilt by each
 * constructor, maps position to table entry, and chosenIndex and chosen go through it. Each tick
 * lets the chooser step the value first, then a typed letter may move it, and any click or jump
 * copies the result to the settings.
 */
#include "menus/MenuItemCountryChooser.h"
#include "app/Global.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "render/FontText.h"
#include "text/Language.h"
#include <algorithm>
#include <cctype>
#include <cstring>

namespace {
// Only used to turn the table's degrees into radians in storeChoice.
constexpr float PI = 3.14159265358979f;
// Applied to the bar in the constructor; the chooser places its arrow zones from the bar's ends,
// so they follow this width.
constexpr int CHOOSER_WIDTH = 512;
}

// One point in each country (mostly its capital).
const MenuItemCountryChooser::Country MenuItemCountryChooser::COUNTRY_TABLE[COUNTRIES] = {
    {"--",     0.0f,      0.0f},
    {"AF",   34.46f,    69.18f},
    {"AL",   41.33f,    19.82f},
    {"DZ",   36.75f,     3.06f},
    {"AS",  -14.28f,   -170.7f},
    {"AD",   42.51f,     1.52f},
    {"AO",   -8.84f,    13.23f},
    {"AI",   18.22f,   -63.05f},
    {"AQ",   -80.0f,      0.0f},
    {"AG",   17.12f,   -61.85f},
    {"AR",   -34.6f,   -58.38f},
    {"AM",   40.18f,    44.51f},
    {"AW",   12.52f,   -70.03f},
    {"AU",  -34.75f,   149.13f},
    {"AT",   48.21f,    16.37f},
    {"AZ",   40.41f,    49.87f},
    {"BS",   25.05f,   -77.35f},
    {"BH",   26.23f,    50.59f},
    {"BD",   23.81f,    90.41f},
    {"BB",    13.1f,   -59.61f},
    {"BY",    53.9f,    27.57f},
    {"BE",   50.85f,     4.35f},
    {"BZ",   17.25f,   -88.77f},
    {"BJ",     6.5f,      2.6f},
    {"BM",   32.29f,   -64.78f},
    {"BT",   27.47f,    89.64f},
    {"BO",   -16.5f,   -68.15f},
    {"BA",   43.86f,    18.41f},
    {"BW",  -24.65f,    25.91f},
    {"BV",  -54.42f,     3.36f},
    {"BR",  -14.21f,   -46.08f},
    {"IO",   -7.31f,    72.41f},
    {"BN",     4.9f,   114.94f},
    {"BG",    42.7f,    23.32f},
    {"BF",   12.37f,    -1.52f},
    {"BI",   -3.38f,    29.36f},
    {"KH",   11.56f,   104.92f},
    {"CM",    3.85f,     11.5f},
    {"CA",   45.42f,    -75.7f},
    {"CV",   14.93f,   -23.51f},
    {"KY",   19.29f,   -81.37f},
    {"CF",    4.39f,    18.56f},
    {"TD",   12.13f,    15.06f},
    {"CL",  -33.45f,   -70.67f},
    {"CN",    39.9f,   116.41f},
    {"CX",  -10.42f,   105.68f},
    {"CC",  -12.19f,    96.83f},
    {"CO",    4.71f,   -74.07f},
    {"KM",   -11.7f,    43.26f},
    {"CG",   -4.26f,    15.28f},
    {"CD",   -4.32f,    15.31f},
    {"CK",  -21.21f,  -159.78f},
    {"CR",    9.93f,   -84.08f},
    {"CI",    6.83f,    -5.29f},
    {"HR",   45.81f,    15.98f},
    {"CU",   23.11f,   -82.37f},
    {"CY",   35.19f,    33.38f},
    {"CZ",   50.08f,    14.44f},
    {"DK",   55.68f,    12.57f},
    {"DJ",   11.59f,    43.15f},
    {"DM",    15.3f,   -61.39f},
    {"DO",   18.49f,   -69.93f},
    {"TP",   -8.56f,   125.57f},
    {"EC",   -0.18f,   -78.47f},
    {"EG",   30.04f,    31.24f},
    {"SV",   13.69f,   -89.22f},
    {"GQ",    3.75f,     8.78f},
    {"ER",   15.32f,    38.93f},
    {"EE",   59.44f,    24.75f},
    {"ET",    9.03f,    38.74f},
    {"FK",   -51.7f,   -57.85f},
    {"FO",   62.01f,    -6.77f},
    {"FJ",  -18.14f,   178.44f},
    {"FI",   60.17f,    24.94f},
    {"FR",   48.86f,     2.35f},
    {"FX",   48.86f,     2.35f},
    {"GF",    4.92f,   -52.31f},
    {"PF",  -17.53f,  -149.57f},
    {"TF",  -49.35f,    70.22f},
    {"GA",    0.42f,     9.47f},
    {"GM",   13.45f,   -16.58f},
    {"GE",   41.72f,    44.79f},
    {"DE",    52.5f,    13.41f},
    {"GH",     5.6f,    -0.19f},
    {"GI",   36.14f,    -5.35f},
    {"GR",   37.98f,    23.73f},
    {"GL",   64.18f,   -51.72f},
    {"GD",   12.06f,   -61.75f},
    {"GP",   16.24f,   -61.53f},
    {"GU",   13.47f,   144.75f},
    {"GT",   14.63f,   -90.51f},
    {"GN",    9.64f,   -13.58f},
    {"GW",   11.86f,    -15.6f},
    {"GY",     6.8f,   -58.16f},
    {"HT",   18.59f,   -72.31f},
    {"HM",  -53.08f,     73.5f},
    {"VA",    41.9f,    12.45f},
    {"HN",   14.07f,   -87.19f},
    {"HK",   22.32f,   114.17f},
    {"HU",    47.5f,    19.04f},
    {"IS",   64.15f,   -21.94f},
    {"IN",   28.61f,    77.21f},
    {"ID",   -6.21f,   106.85f},
    {"IR",   35.69f,    51.39f},
    {"IQ",   33.31f,    44.36f},
    {"IE",   53.35f,    -6.26f},
    {"IL",   31.77f,    35.21f},
    {"IT",    41.9f,     12.5f},
    {"JM",   18.02f,    -76.8f},
    {"JP",    36.0f,    138.0f},
    {"JO",   31.95f,    35.93f},
    {"KZ",   51.17f,    71.45f},
    {"KE",   -1.29f,    36.82f},
    {"KI",    1.45f,   172.98f},
    {"KP",   39.04f,   125.76f},
    {"KR",   37.57f,   126.98f},
    {"KW",   29.38f,    47.99f},
    {"KG",   42.87f,    74.59f},
    {"LA",   17.98f,   102.63f},
    {"LV",   56.95f,    24.11f},
    {"LB",   33.89f,     35.5f},
    {"LS",  -29.31f,    27.48f},
    {"LR",     6.3f,    -10.8f},
    {"LY",   32.89f,    13.19f},
    {"LI",   47.14f,     9.52f},
    {"LT",   54.69f,    25.28f},
    {"LU",   49.61f,     6.13f},
    {"MO",    22.2f,   113.54f},
    {"MK",    42.0f,    21.43f},
    {"MG",  -18.88f,    47.51f},
    {"MW",  -13.96f,    33.79f},
    {"MY",    3.14f,   101.69f},
    {"MV",    4.18f,    73.51f},
    {"ML",   12.64f,     -8.0f},
    {"MT",    35.9f,    14.51f},
    {"MH",    7.09f,   171.38f},
    {"MQ",   14.62f,   -61.06f},
    {"MR",   18.07f,   -15.96f},
    {"MU",  -20.16f,     57.5f},
    {"YT",  -12.78f,    45.23f},
    {"MX",   19.43f,   -99.13f},
    {"FM",    6.92f,   158.16f},
    {"MD",   47.01f,    28.86f},
    {"MC",   43.74f,     7.42f},
    {"MN",   47.89f,   106.91f},
    {"MS",   16.71f,   -62.22f},
    {"MA",   34.02f,    -6.83f},
    {"MZ",  -25.97f,    32.57f},
    {"MM",   19.76f,    96.08f},
    {"NA",  -22.56f,    17.08f},
    {"NR",   -0.55f,   166.92f},
    {"NP",   27.72f,    85.32f},
    {"NL",   52.37f,      4.9f},
    {"AN",   12.11f,   -68.93f},
    {"NC",  -22.26f,   166.46f},
    {"NZ",  -40.68f,   174.76f},
    {"NI",   12.11f,   -86.24f},
    {"NE",   13.51f,     2.11f},
    {"NG",    9.08f,      7.4f},
    {"NU",  -19.06f,  -169.92f},
    {"NF",  -29.06f,   167.96f},
    {"MP",   15.18f,   145.75f},
    {"NO",   59.91f,    10.75f},
    {"OM",   23.59f,    58.41f},
    {"PK",   33.68f,    73.05f},
    {"PW",     7.5f,   134.62f},
    {"PA",    8.98f,   -79.52f},
    {"PG",   -9.44f,   147.18f},
    {"PY",  -25.26f,   -57.58f},
    {"PE",  -12.05f,   -77.04f},
    {"PH",    14.6f,   120.98f},
    {"PN",  -25.07f,   -130.1f},
    {"PL",   52.23f,    21.01f},
    {"PT",   38.72f,    -9.14f},
    {"PR",   18.47f,   -66.11f},
    {"QA",   25.29f,    51.53f},
    {"RE",  -20.88f,    55.45f},
    {"RO",   44.43f,     26.1f},
    {"RU",   55.76f,    37.62f},
    {"RW",   -1.94f,    30.06f},
    {"KN",    17.3f,   -62.72f},
    {"LC",   14.01f,   -60.99f},
    {"VC",   13.16f,   -61.22f},
    {"WS",  -13.83f,  -171.76f},
    {"SM",   43.94f,    12.45f},
    {"ST",    0.34f,     6.73f},
    {"SA",   24.71f,    46.68f},
    {"SN",   14.72f,   -17.47f},
    {"SC",   -4.62f,    55.45f},
    {"SL",    8.48f,   -13.23f},
    {"SG",    1.35f,   103.82f},
    {"SK",   48.15f,    17.11f},
    {"SI",   46.06f,    14.51f},
    {"SB",   -9.43f,   159.95f},
    {"SO",    2.05f,    45.32f},
    {"ZA",  -25.75f,    28.19f},
    {"GS",  -54.28f,   -36.51f},
    {"ES",   40.42f,     -3.7f},
    {"LK",    6.93f,    79.85f},
    {"SH",  -15.92f,    -5.72f},
    {"PM",   46.78f,   -56.18f},
    {"SD",    15.5f,    32.56f},
    {"SR",    5.85f,    -55.2f},
    {"SJ",   78.22f,    15.65f},
    {"SZ",  -26.31f,    31.14f},
    {"SE",   59.33f,    18.07f},
    {"CH",   46.95f,     7.45f},
    {"SY",   33.51f,    36.29f},
    {"TW",   25.03f,   121.57f},
    {"TJ",   38.56f,    68.79f},
    {"TZ",   -6.16f,    35.75f},
    {"TH",   13.76f,    100.5f},
    {"TG",    6.13f,     1.22f},
    {"TK",    -9.2f,  -171.85f},
    {"TO",  -21.14f,   -175.2f},
    {"TT",   10.65f,   -61.52f},
    {"TN",   36.81f,    10.18f},
    {"TR",   39.93f,    32.86f},
    {"TM",   37.96f,    58.33f},
    {"TC",   21.46f,   -71.14f},
    {"TV",   -8.52f,    179.2f},
    {"UG",    0.35f,    32.58f},
    {"UA",   50.45f,    30.52f},
    {"AE",   24.45f,    54.38f},
    {"GB",    51.6f,     0.08f},
    {"US",   40.51f,   -76.96f},
    {"UM",   19.28f,   166.65f},
    {"UY",   -34.9f,   -56.16f},
    {"UZ",    41.3f,    69.24f},
    {"VU",  -17.73f,   168.32f},
    {"VE",   10.48f,    -66.9f},
    {"VN",   21.03f,   105.85f},
    {"VG",   18.43f,   -64.62f},
    {"VI",   18.34f,   -64.93f},
    {"WF",  -13.28f,  -176.17f},
    {"EH",   27.15f,    -13.2f},
    {"YE",   15.37f,    44.19f},
    {"RS",   44.79f,    20.45f},
    {"ME",   42.44f,    19.26f},
    {"ZM",  -15.39f,    28.32f},
    {"ZW",  -17.83f,    31.05f},
};

// Static storage, zero-filled until a constructor runs sortCountryOrder; every instance shares the
// one order, and each rebuild starts from the same table, so the result is the same each time.
int MenuItemCountryChooser::countryOrder[COUNTRIES];

// Limits 0 .. COUNTRIES - 1 with step 1 make the value a display position, one per table entry.
MenuItemCountryChooser::MenuItemCountryChooser(float x, float y, float z, const std::string& captionText,
                                               const std::string& hintText, int32_t* value)
    : MenuItemChooser(x, y, z, captionText, hintText, value, 0, COUNTRIES - 1, 1)
{
    setWidth(CHOOSER_WIDTH);
    // Must run before the first chosenIndex call, which reads countryOrder.
    sortCountryOrder();
}

// A selection sort of positions 1 .. 240 by code; "not specified" stays first.
void MenuItemCountryChooser::sortCountryOrder()
{
    // Starts from the identity; position 0 keeps table entry 0 because the loop below never swaps
    // it.
    for (int i = 0; i < COUNTRIES; ++i)
        countryOrder[i] = i;
    // Position i receives the smallest code among positions i .. 240; the last position needs no
    // pass, since it holds whatever is left.
    for (int i = 1; i < COUNTRIES - 1; ++i) {
        int least = i;
        // strcmp compares the two-letter codes byte by byte, so "AD" sorts before "AE"; only a
        // strictly smaller code replaces least.
        for (int j = i + 1; j < COUNTRIES; ++j)
            if (std::strcmp(COUNTRY_TABLE[countryOrder[j]].code, COUNTRY_TABLE[countryOrder[least]].code) < 0)
                least = j;
        // The unsorted tail still holds each remaining table index exactly once after the swap.
        std::swap(countryOrder[i], countryOrder[least]);
    }
}

// The value comes from the settings file: outside the table it reads as the
// nearest end.
int MenuItemCountryChooser::chosenIndex() const { return countryOrder[std::clamp(*pValue, 0, COUNTRIES - 1)]; }

const MenuItemCountryChooser::Country& MenuItemCountryChooser::chosen() const { return COUNTRY_TABLE[chosenIndex()]; }

void MenuItemCountryChooser::tick(double time, double dt)
{
    // The chooser's own tick runs first and handles presses on the bar and its arrows; a typed
    // letter below can then replace the value it left.
    MenuItemChooser::tick(time, dt);
    const QelInput& input = *qel->pQelInput;
    // A letter of 0 is treated as no typed character.
    char letter = input.keyToAscii(input.getNewKey());
    if (bHovered && letter != 0) {
        jumpToLetter(letter);
        // Marking a click sends the jump to the settings in this same tick; it is set even when no
        // code matched, so the current choice is stored again.
        bClicked = true;
    }
    // Also runs for the chooser's own clicks, so pressing the bar without changing the value still
    // rewrites the settings.
    if (bClicked)
        storeChoice();
}

// From the next position on, wrapping, until back at the current one. Codes are
// upper case, so a letter typed with Shift finds nothing.
void MenuItemCountryChooser::jumpToLetter(char letter)
{
    // Clamped so the search has a real starting position even for an out-of-range stored value;
    // the value itself is rewritten only on a match.
    int current = std::clamp(*pValue, 0, COUNTRIES - 1);
    // The search stops on reaching current again, so the current position is never tested: the
    // letter of the only matching code leaves the value as it is. Example: from position 240 the
    // search begins at 0.
    for (int p = (current + 1) % COUNTRIES; p != current; p = (p + 1) % COUNTRIES) {
        // The comparison is against the lower-cased first byte of the code; the code at position 0
        // begins with '-', so a typed '-' matches it.
        char first = static_cast<char>(std::tolower(static_cast<unsigned char>(COUNTRY_TABLE[countryOrder[p]].code[0])));
        if (first == letter) {
            *pValue = p;
            // The first match after current wins, so repeated presses of one letter walk through
            // every code that begins with it, wrapping after the last.
            return;
        }
    }
}

void MenuItemCountryChooser::storeChoice()
{
    // Goes through chosen, so an out-of-range stored value saves the entry it is shown as.
    const Country& c = chosen();
    Settings& s = global->settings;
    // The settings keep their own copy of the code bytes, not the table's pointer.
    std::memcpy(s.countryCode, c.code, sizeof s.countryCode);
    // Both angles end up in radians, since latitude * PI / 2 / 90 is the same factor as PI / 180.
    // Example: latitude 45 and longitude -90 give pitch PI / 4 and yaw -PI / 2; entry 0 gives zero
    // for both.
    Vector3 location = vectorFromYawPitch(c.longitude * PI / 180.0f, c.latitude * PI / 2.0f / 90.0f);
    s.worldMapPosition[0] = location.x;
    s.worldMapPosition[1] = location.y;
    s.worldMapPosition[2] = location.z;
}

void MenuItemCountryChooser::renderValue(float x, float y, float z)
{
    // The code comes from the entry at the display position, and the name from Language by table
    // index, because the country texts follow the table's order, not the sorted one.
    std::string text = std::string(chosen().code) + " (" + qel->pLanguage->text(Language::countryTextId(chosenIndex())) + ")";
    printValue(x, y, z, text);
}
