#pragma once
#include "menus/MenuItemChooser.h"

// A chooser over the country table in the order of the country codes: a
// letter typed over it jumps to the next code that begins with it. The chosen
// country's code and location go to the settings record at every click.
class MenuItemCountryChooser : public MenuItemChooser {
public:
    static constexpr int COUNTRIES = 241;

    struct Country {
        const char* code;
        // Degrees, north and east positive.
        float latitude;
        float longitude;
    };
    // Entry i is named by the text of id 199 + i; entry 0 is "not specified".
    static const Country COUNTRY_TABLE[COUNTRIES];
    // Table indices in display order: entry 0 first, then by code.
    static int countryOrder[COUNTRIES];

    MenuItemCountryChooser(float x, float y, float z, const std::string& caption, const std::string& hint,
                           int32_t* value);
    void tick(double time, double dt) override;
    // "code (name)".
    void renderValue(float x, float y, float z) override;

    // The table entry shown at the current value.
    const Country& chosen() const;
    int chosenIndex() const;

private:
    static void sortCountryOrder();
    void jumpToLetter(char letter);
    void storeChoice();
};
