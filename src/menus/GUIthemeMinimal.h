#pragma once
#include "menus/GUItheme.h"

// The minimal style table: tiny font, narrower settings.
class GUIthemeMinimal : public GUItheme {
public:
    explicit GUIthemeMinimal(FontQuad* font);
    ~GUIthemeMinimal() override;
};
