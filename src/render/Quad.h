#pragma once
#include "render/PixelRect.h"
#include "render/Skin.h"
#include <memory>

class Texture;
class VertexBuffer;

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
    // With bTrim, the quad is drawn from now on as the convex outline round
    // the texels that the drawing can read as not transparent (a margin of a
    // texel for filtering), when that leaves out much of the rectangle: a
    // large round sprite's transparent corners and margins are then never
    // rasterised. The texture coordinates follow the rectangle's own mapping,
    // so the picture is the same. Without bTrim, the whole rectangle again. A
    // new size or source rectangle also drops the outline.
    void setTrimmed(bool bTrim);
    bool isTrimmed() const { return outline != nullptr; }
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

private:
    // The trimmed outline as a triangle fan, or null.
    std::unique_ptr<VertexBuffer> outline;
};
