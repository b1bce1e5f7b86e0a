#pragma once
#include "menus/GUItheme.h"

// The standard style table: small font, wider settings.
class GUIthemeStandard : public GUItheme {
public:
    explicit GUIthemeStandard(FontQuad* font);
    ~GUIthemeStandard() override;
};
