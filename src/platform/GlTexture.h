#pragma once
#include "platform/DeviceTexture.h"
#include <cstdint>
#include <vector>

class GlGraphicsDevice;
class GlTextureArray;

// A device texture on OpenGL. A texture whose texels stay as they were when
// it was first drawn joins the shared array texture of its size (see
// GlTextureArray) at the start of a later frame, so that it shares draw calls
// with the other textures there; one that is written again leaves it for good.
//
// A texture of its own is made and refreshed from the memory copy when the
// device draws with it. Writing texels that OpenGL may still be drawing with
// makes it wait for that drawing (a software renderer stops the whole frame):
// a texture changed while in use therefore keeps a few OpenGL copies, and the
// changed texels go to one that no recent frame drew with.
class GlTexture : public DeviceTexture {
public:
    // Where a draw reads the texture from: a layer of a shared array, or this
    // texture's own OpenGL texture.
    struct Source {
        GlTextureArray* array = nullptr;
        GlTexture* own = nullptr;
        int layer = 0;
        bool operator==(const Source&) const = default;
    };

    GlTexture(GlGraphicsDevice* device, int width, int height);
    ~GlTexture() override;
    // What a draw made now in frame reads, asking the device to share the
    // texture when it may.
    Source sourceForDrawing(int64_t frame)
    {
        // Mostly a shared texture drawn again, or one keeping its own.
        if (shared && !isDirty())
            return {shared, nullptr, sharedLayer};
        if (!shared && firstDrawn >= 0 && (bJoinAsked || bKeepsOwn || frame <= firstDrawn))
            return {nullptr, this, 0};
        return workOutSource(frame);
    }
    // Makes the own OpenGL texture current on unit 0, first taking the texels
    // that changed since the last call.
    void bindForDrawing();
    // Moves the texels into a layer of the array; false when it is full.
    bool joinArray(GlTextureArray& array);
    // Deletes the OpenGL textures (the device is going away).
    void dropGlTexture();
    // The OpenGL copies made so far.
    int glCopies() const { return static_cast<int>(copies.size()); }
    bool isShared() const { return shared != nullptr; }

protected:
    void onDetach() override;

private:
    struct GlCopy {
        uint32_t name = 0;
        DeviceRect stale;     // texels changed since this copy last took them
        int64_t lastUsed = -1000; // the device's frame that last drew with it
    };
    Source workOutSource(int64_t frame);
    GlCopy makeCopy();
    void refresh(GlCopy& copy);
    void leaveArray();
    void dropCopies();

    GlGraphicsDevice* glDevice;
    std::vector<GlCopy> copies;
    size_t current = 0;
    GlTextureArray* shared = nullptr;
    int sharedLayer = 0;
    // The frame of the first draw (-1 before it), and whether the texture
    // keeps its own for good (its texels changed after that draw, or the
    // array of its size is full).
    int64_t firstDrawn = -1;
    bool bKeepsOwn = false;
    bool bJoinAsked = false;
};
