#pragma once
#include "menus/GUItheme.h"

// The minimal style table: one generic style texture for every code, tiny font.
class GUIthemeMinimal : public GUItheme {
public:
    explicit GUIthemeMinimal(FontQuad* font);
    ~GUIthemeMinimal() override;
    // 0 leaves the element as it is; 1 to 11 dress it; any other code is fatal.
    void setStyle(GUIstyledElement& element, unsigned style) override;
};
