#pragma once
#include "platform/GraphicsTypes.h"
#include <cstdint>
#include <initializer_list>
#include <vector>

// The capability record of a device type, with the fields and flag names of the
// classic capability report. A flag field holds one bit per listed flag name, in
// the order of its table (FVFCaps keeps its texture-coordinate count in the low
// 16 bits and its two flags above them).
struct DeviceCaps {
    DeviceType deviceType = DeviceType::HAL;
    uint32_t adapterOrdinal = 0;
    uint32_t caps = 0;
    uint32_t caps2 = 0;
    uint32_t presentationIntervals = 0;
    uint32_t cursorCaps = 0;
    uint32_t devCaps = 0;
    uint32_t primitiveMiscCaps = 0;
    uint32_t rasterCaps = 0;
    uint32_t zCmpCaps = 0;
    uint32_t srcBlendCaps = 0;
    uint32_t destBlendCaps = 0;
    uint32_t alphaCmpCaps = 0;
    uint32_t shadeCaps = 0;
    uint32_t textureCaps = 0;
    uint32_t textureFilterCaps = 0;
    uint32_t cubeTextureFilterCaps = 0;
    uint32_t volumeTextureFilterCaps = 0;
    uint32_t textureAddressCaps = 0;
    uint32_t volumeTextureAddressCaps = 0;
    uint32_t lineCaps = 0;
    uint32_t maxTextureWidth = 0;
    uint32_t maxTextureHeight = 0;
    uint32_t maxVolumeExtent = 0;
    uint32_t maxTextureRepeat = 0;
    uint32_t maxTextureAspectRatio = 0;
    uint32_t maxAnisotropy = 0;
    float maxVertexW = 0.0f;
    float guardBandLeft = 0.0f;
    float guardBandTop = 0.0f;
    float guardBandRight = 0.0f;
    float guardBandBottom = 0.0f;
    float extentsAdjust = 0.0f;
    uint32_t stencilCaps = 0;
    uint32_t fvfCaps = 0;
    uint32_t textureOpCaps = 0;
    uint32_t maxTextureBlendStages = 0;
    uint32_t maxSimultaneousTextures = 0;
    uint32_t vertexProcessingCaps = 0;
    uint32_t maxActiveLights = 0;
    uint32_t maxUserClipPlanes = 0;
    uint32_t maxVertexBlendMatrices = 0;
    uint32_t maxVertexBlendMatrixIndex = 0;
    float maxPointSize = 0.0f;
    uint32_t maxPrimitiveCount = 0;
    uint32_t maxVertexIndex = 0;
    uint32_t maxStreams = 0;
    uint32_t maxStreamStride = 0;
    uint32_t vertexShaderVersion = 0;
    uint32_t maxVertexShaderConst = 0;
    uint32_t pixelShaderVersion = 0;
    float maxPixelShaderValue = 0.0f;

    enum class Kind { TYPE, UINT, FLAGS, FLOAT, HEX, TEXCOORDCOUNT };
    struct Flag {
        const char* name;
        uint32_t mask;
    };
    struct Field {
        const char* name;
        Kind kind;
        uint32_t DeviceCaps::*uintMember;
        float DeviceCaps::*floatMember;
        std::vector<Flag> flags;
    };
    // Every field of the report, in report order.
    static const std::vector<Field>& fields();
    static const Field* findField(const char* name);

    // Sets the named flags of a flag field; an unknown field or flag name is a
    // programming error and stops the program.
    void setFlags(const char* field, std::initializer_list<const char*> names);
    bool hasFlag(const char* field, const char* name) const;
};
