#pragma once
#include <string>

// The debug font: screen-space text for diagnostics.
class FontGDI {
public:
    FontGDI();
    virtual ~FontGDI();
    void print(int x, int y, const std::string& text);
};
