#pragma once
#include "menus/GUItheme.h"

// The standard style table: a style texture per code, small font.
class GUIthemeStandard : public GUItheme {
public:
    explicit GUIthemeStandard(FontQuad* font);
    ~GUIthemeStandard() override;
    // 0 leaves the element as it is; 1 to 11 dress it; any other code is fatal.
    void setStyle(GUIstyledElement& element, unsigned style) override;
};
