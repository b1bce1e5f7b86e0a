#pragma once
#include "engine/Renderable.h"

// The flag of one language of the text table: a click on it with any mouse
// button chooses that language and closes the screen it is on; while the
// pointer is over it, the language's own name shows beside it.
class LanguageFlags : public Renderable {
public:
    explicit LanguageFlags(int language);
    ~LanguageFlags() override;
    void tick(double time, double dt) override;
    void render() override;

    int language = 0;
    bool bHovered = false;
};
