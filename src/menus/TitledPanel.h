#pragma once
#include "engine/Renderable.h"
#include <string>

class FrameSkin;

// A framed box with its caption near the top edge; widgets meant to appear on
// it are children of the screen, added after it (the panel draws no children).
class TitledPanel : public Renderable {
public:
    TitledPanel(float x, float y, float z, const std::string& caption, float width, float height, bool bHighlighted);
    ~TitledPanel() override;
    void render() override;

    std::string caption;
};

// The frame of a panel in the button style: sub-image 2 of "gui-game-button"
// when highlighted, else sub-image 0, with borders of 25, 20, 20 and 25.
FrameSkin* makePanelFrame(bool bHighlighted, float width, float height);
// A panel caption: the medium font in the caption colour at half alpha, centred.
void printPanelCaption(const std::string& caption, float x, float y, float z);
