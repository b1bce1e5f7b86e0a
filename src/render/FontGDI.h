#pragma once
#include "engine/QelBase.h"
#include <memory>
#include <string>

class DeviceTexture;
class DeviceVertexBuffer;

// The debug font: plain white diagnostic text drawn straight onto the back
// buffer in pixels, whatever the camera, from a small bitmap font of our own.
// Its glyph texture is the one device object of the engine that is made again
// after a device reset.
class FontGDI : public QelBase {
public:
    FontGDI();
    ~FontGDI() override;
    const RuntimeClassRecord* getClass() const override;
    void onQELmodeChange(int oldMode, int newMode) override;

    void createDXobject();
    // Draws the text with its top left corner at pixel (x, y) of the back
    // buffer (0, 0 the top left corner), on one line, without clipping.
    void print(int x, int y, const std::string& text);
    void print(int x, int y, const char* format, ...) __attribute__((format(printf, 4, 5)));

    static const RuntimeClassRecord classRecord;

    std::unique_ptr<DeviceTexture> dxFont;
    int fontHeight = 12;

private:
    std::unique_ptr<DeviceVertexBuffer> quads;
};
