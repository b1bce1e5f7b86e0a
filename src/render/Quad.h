#pragma once
#include "render/PixelRect.h"
#include "render/Skin.h"

class Texture;

// A textured rectangle cut from a texture: every sub-image of a texture is one,
// shared by whatever shows it. Its four vertices are rebuilt only when its size
// or source rectangle changes.
class Quad : public Skin {
public:
    Quad();
    ~Quad() override;
    const RuntimeClassRecord* getClass() const override;
    void draw(Renderable* owner) override;

    // The size of the source rectangle in texels; a rectangle given right to left
    // gives a negative width, a mirrored picture.
    virtual void sizeToTexture();
    // Texels of pTexture, left, top, bottom, right.
    void setSourceRect(int left, int top, int bottom, int right);
    void setSize(float newWidth, float newHeight);
    Texture* getTexture() const { return pTexture; }

    static const RuntimeClassRecord classRecord;

    // Texture coordinates follow the vertex positions (one unit one texel,
    // shifted by mapOrigin) instead of the source rectangle.
    bool bMapByPosition = false;
    Vector3 mapOrigin;
    Texture* pTexture = nullptr;
    float uLeft = 0.0f;
    float vTop = 0.0f;
    float uRight = 1.0f;
    float vBottom = 1.0f;
    PixelRect sourceRect;
};
