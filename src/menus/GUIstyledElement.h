#pragma once

class FrameSkin;

// What a style table dresses: four border widths (left, top, bottom, right)
// and three frames, which it owns.
class GUIstyledElement {
public:
    GUIstyledElement() = default;
    GUIstyledElement(const GUIstyledElement&) = delete;
    GUIstyledElement& operator=(const GUIstyledElement&) = delete;
    ~GUIstyledElement();
    void deleteFrames();

    int borders[4] = {0, 0, 0, 0};
    FrameSkin* frameA = nullptr;
    FrameSkin* frameB = nullptr;
    FrameSkin* frameC = nullptr;
};
