/*
 * Describes a capability record as a table of named fields, each tied to a DeviceCaps member and,
 * for bit sets, to a list of named flags with their masks. fields() builds the table on its first
 * call and keeps it for the rest of the program, and findField looks entries up by name. setFlags
 * and hasFlag turn flag names into masks through that table, then set or test bits on this
 * object's member. A field or flag name the table does not know ends the program with a message on
 * stderr rather than being ignored.
 */
#include "platform/DeviceCaps.h"
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>

namespace {
using Flags = std::vector<DeviceCaps::Flag>;

// Flags numbered in list order: the first name is bit 0.
Flags sequential(const char* prefix, std::initializer_list<const char*> words)
{
    // A deque keeps the names where they are while it grows.
    static std::deque<std::string> names;
    // Each name gets the next higher single bit: the five PresentationIntervals names give
    // IMMEDIATE 1, ONE 2, TWO 4, THREE 8 and FOUR 16.
    Flags flags;
    // A list longer than 32 names would shift the bit out to 0; the longest list here,
    // TextureOpCaps, has 26 names, so its last one gets 1<<25.
    uint32_t bit = 1;
    for (const char* w : words) {
        // The deque is shared by every call, so a list used twice, such as BLEND, is stored once
        // per use, and every stored name lasts until the program exits.
        names.push_back(std::string(prefix) + w);
        // The flag keeps only a pointer into the stored string, which is why each name must
        // outlive the table.
        flags.push_back({names.back().c_str(), bit});
        bit <<= 1;
    }
    return flags;
}

// Several fields reuse one word list with the same prefix and so get identical masks: ZCmpCaps and
// AlphaCmpCaps, the three filter fields, and the two address fields.
const std::initializer_list<const char*> CMP = {"ALWAYS", "EQUAL", "GREATER", "GREATEREQUAL",
                                                "LESS",   "LESSEQUAL", "NEVER", "NOTEQUAL"};
// SrcBlendCaps and DestBlendCaps both map D3DPBLENDCAPS_ONE, the ninth name, to 1<<8 = 256.
const std::initializer_list<const char*> BLEND = {"BOTHINVSRCALPHA", "BOTHSRCALPHA", "DESTALPHA", "DESTCOLOR",
                                                  "INVDESTALPHA",    "INVDESTCOLOR", "INVSRCALPHA", "INVSRCCOLOR",
                                                  "ONE",             "SRCALPHA",     "SRCALPHASAT", "SRCCOLOR",
                                                  "ZERO"};
const std::initializer_list<const char*> FILTER = {"MAGFAFLATCUBIC", "MAGFANISOTROPIC", "MAGFGAUSSIANCUBIC",
                                                   "MAGFLINEAR",     "MAGFPOINT",       "MINFANISOTROPIC",
                                                   "MINFLINEAR",     "MINFPOINT",       "MIPFLINEAR",
                                                   "MIPFPOINT"};
const std::initializer_list<const char*> ADDRESS = {"BORDER", "CLAMP", "INDEPENDENTUV", "MIRROR", "MIRRORONCE", "WRAP"};

// A FLAGS field reads and writes its uint32_t member and carries the name-to-mask list that
// setFlags and hasFlag search.
DeviceCaps::Field flagField(const char* name, uint32_t DeviceCaps::*m, Flags flags)
{
    return {name, DeviceCaps::Kind::FLAGS, m, nullptr, std::move(flags)};
}
// UINT and HEX entries differ only in kind; both point at a uint32_t member and carry no flags.
DeviceCaps::Field uintField(const char* name, uint32_t DeviceCaps::*m)
{
    return {name, DeviceCaps::Kind::UINT, m, nullptr, {}};
}
DeviceCaps::Field floatField(const char* name, float DeviceCaps::*m)
{
    // A FLOAT entry uses the second member pointer and leaves the uint32_t one null.
    return {name, DeviceCaps::Kind::FLOAT, nullptr, m, {}};
}
DeviceCaps::Field hexField(const char* name, uint32_t DeviceCaps::*m)
{
    return {name, DeviceCaps::Kind::HEX, m, nullptr, {}};
}

// fields() and findField see the entries in this order.
std::vector<DeviceCaps::Field> buildFields()
{
    using D = DeviceCaps;
    // DeviceType points at no member, and its list pairs names with the plain numbers 1 to 3,
    // which are not single bits. FVFCaps has two entries over the same member: named masks, and a
    // TEXCOORDCOUNT entry that maskOf rejects because it is not of FLAGS kind.
    return {
        {"DeviceType", D::Kind::TYPE, nullptr, nullptr,
         {{"D3DDEVTYPE_HAL", 1}, {"D3DDEVTYPE_REF", 2}, {"D3DDEVTYPE_SW", 3}}},
        uintField("AdapterOrdinal", &D::adapterOrdinal),
        flagField("Caps", &D::caps, sequential("D3DCAPS_", {"READ_SCANLINE"})),
        flagField("Caps2", &D::caps2,
                  sequential("D3DCAPS2_", {"CANCALIBRATEGAMMA", "CANRENDERWINDOWED", "FULLSCREENGAMMA",
                                           "NO2DDURING3DSCENE"})),
        flagField("PresentationIntervals", &D::presentationIntervals,
                  sequential("D3DPRESENT_INTERVAL_", {"IMMEDIATE", "ONE", "TWO", "THREE", "FOUR"})),
        flagField("CursorCaps", &D::cursorCaps, sequential("D3DCURSORCAPS_", {"COLOR", "LOWRES"})),
        flagField("DevCaps", &D::devCaps,
                  sequential("D3DDEVCAPS_",
                             {"CANBLTSYSTONONLOCAL", "CANRENDERAFTERFLIP", "DRAWPRIMTLVERTEX", "EXECUTESYSTEMMEMORY",
                              "EXECUTEVIDEOMEMORY", "HWRASTERIZATION", "HWTRANSFORMANDLIGHT", "NPATCHES",
                              "PUREDEVICE", "QUINTICRTPATCHES", "RTPATCHES", "RTPATCHHANDLEZERO",
                              "SEPARATETEXTUREMEMORIES", "TEXTURENONLOCALVIDMEM", "TEXTURESYSTEMMEMORY",
                              "TEXTUREVIDEOMEMORY", "TLVERTEXSYSTEMMEMORY", "TLVERTEXVIDEOMEMORY"})),
        flagField("PrimitiveMiscCaps", &D::primitiveMiscCaps,
                  sequential("D3DPMISCCAPS_", {"BLENDOP", "CLIPPLANESCALEDPOINTS", "CLIPTLVERTS", "COLORWRITEENABLE",
                                               "CULLCCW", "CULLCW", "CULLNONE", "LINEPATTERNREP", "MASKZ",
                                               "TSSARGTEMP"})),
        flagField("RasterCaps", &D::rasterCaps,
                  sequential("D3DPRASTERCAPS_", {"ANISOTROPY", "ANTIALIASEDGES", "COLORPERSPECTIVE", "DITHER",
                                                 "FOGRANGE", "FOGTABLE", "FOGVERTEX", "MIPMAPLODBIAS", "PAT",
                                                 "STRETCHBLTMULTISAMPLE", "WBUFFER", "WFOG", "ZBIAS",
                                                 "ZBUFFERLESSHSR", "ZFOG", "ZTEST"})),
        flagField("ZCmpCaps", &D::zCmpCaps, sequential("D3DPCMPCAPS_", CMP)),
        flagField("SrcBlendCaps", &D::srcBlendCaps, sequential("D3DPBLENDCAPS_", BLEND)),
        flagField("DestBlendCaps", &D::destBlendCaps, sequential("D3DPBLENDCAPS_", BLEND)),
        flagField("AlphaCmpCaps", &D::alphaCmpCaps, sequential("D3DPCMPCAPS_", CMP)),
        flagField("ShadeCaps", &D::shadeCaps,
                  sequential("D3DPSHADECAPS_", {"ALPHAGOURAUDBLEND", "COLORGOURAUDRGB", "FOGGOURAUD",
                                                "SPECULARGOURAUDRGB"})),
        flagField("TextureCaps", &D::textureCaps,
                  sequential("D3DPTEXTURECAPS_", {"ALPHA", "ALPHAPALETTE", "CUBEMAP", "CUBEMAP_POW2", "MIPCUBEMAP",
                                                  "MIPMAP", "MIPVOLUMEMAP", "NONPOW2CONDITIONAL", "PERSPECTIVE",
                                                  "POW2", "PROJECTED", "SQUAREONLY", "TEXREPEATNOTSCALEDBYSIZE",
                                                  "VOLUMEMAP", "VOLUMEMAP_POW2"})),
        flagField("TextureFilterCaps", &D::textureFilterCaps, sequential("D3DPTFILTERCAPS_", FILTER)),
        flagField("CubeTextureFilterCaps", &D::cubeTextureFilterCaps, sequential("D3DPTFILTERCAPS_", FILTER)),
        flagField("VolumeTextureFilterCaps", &D::volumeTextureFilterCaps, sequential("D3DPTFILTERCAPS_", FILTER)),
        flagField("TextureAddressCaps", &D::textureAddressCaps, sequential("D3DPTADDRESSCAPS_", ADDRESS)),
        flagField("VolumeTextureAddressCaps", &D::volumeTextureAddressCaps, sequential("D3DPTADDRESSCAPS_", ADDRESS)),
        flagField("LineCaps", &D::lineCaps,
                  sequential("D3DLINECAPS_", {"ALPHACMP", "BLEND", "FOG", "TEXTURE", "ZTEST"})),
        uintField("MaxTextureWidth", &D::maxTextureWidth),
        uintField("MaxTextureHeight", &D::maxTextureHeight),
        uintField("MaxVolumeExtent", &D::maxVolumeExtent),
        uintField("MaxTextureRepeat", &D::maxTextureRepeat),
        uintField("MaxTextureAspectRatio", &D::maxTextureAspectRatio),
        uintField("MaxAnisotropy", &D::maxAnisotropy),
        floatField("MaxVertexW", &D::maxVertexW),
        floatField("GuardBandLeft", &D::guardBandLeft),
        floatField("GuardBandTop", &D::guardBandTop),
        floatField("GuardBandRight", &D::guardBandRight),
        floatField("GuardBandBottom", &D::guardBandBottom),
        floatField("ExtentsAdjust", &D::extentsAdjust),
        flagField("StencilCaps", &D::stencilCaps,
                  sequential("D3DSTENCILCAPS_", {"DECR", "DECRSAT", "INCR", "INCRSAT", "INVERT", "KEEP", "REPLACE",
                                                 "ZERO"})),
        flagField("FVFCaps", &D::fvfCaps,
                  {{"D3DFVFCAPS_DONOTSTRIPELEMENTS", 0x00080000u}, {"D3DFVFCAPS_PSIZE", 0x00100000u}}),
        {"FVFCaps&D3DFVFCAPS_TEXCOORDCOUNTMASK", D::Kind::TEXCOORDCOUNT, &D::fvfCaps, nullptr, {}},
        flagField("TextureOpCaps", &D::textureOpCaps,
                  sequential("D3DTEXOPCAPS_",
                             {"ADD", "ADDSIGNED", "ADDSIGNED2X", "ADDSMOOTH", "BLENDCURRENTALPHA", "BLENDDIFFUSEALPHA",
                              "BLENDFACTORALPHA", "BLENDTEXTUREALPHA", "BLENDTEXTUREALPHAPM", "BUMPENVMAP",
                              "BUMPENVMAPLUMINANCE", "DISABLE", "DOTPRODUCT3", "LERP", "MODULATE", "MODULATE2X",
                              "MODULATE4X", "MODULATEALPHA_ADDCOLOR", "MODULATECOLOR_ADDALPHA",
                              "MODULATEINVALPHA_ADDCOLOR", "MODULATEINVCOLOR_ADDALPHA", "MULTIPLYADD", "PREMODULATE",
                              "SELECTARG1", "SELECTARG2", "SUBTRACT"})),
        uintField("MaxTextureBlendStages", &D::maxTextureBlendStages),
        uintField("MaxSimultaneousTextures", &D::maxSimultaneousTextures),
        flagField("VertexProcessingCaps", &D::vertexProcessingCaps,
                  sequential("D3DVTXPCAPS_", {"DIRECTIONALLIGHTS", "LOCALVIEWER", "MATERIALSOURCE7",
                                              "POSITIONALLIGHTS", "TEXGEN", "TWEENING", "NO_VSDT_UBYTE4"})),
        uintField("MaxActiveLights", &D::maxActiveLights),
        uintField("MaxUserClipPlanes", &D::maxUserClipPlanes),
        uintField("MaxVertexBlendMatrices", &D::maxVertexBlendMatrices),
        uintField("MaxVertexBlendMatrixIndex", &D::maxVertexBlendMatrixIndex),
        floatField("MaxPointSize", &D::maxPointSize),
        uintField("MaxPrimitiveCount", &D::maxPrimitiveCount),
        uintField("MaxVertexIndex", &D::maxVertexIndex),
        uintField("MaxStreams", &D::maxStreams),
        uintField("MaxStreamStride", &D::maxStreamStride),
        hexField("VertexShaderVersion", &D::vertexShaderVersion),
        uintField("MaxVertexShaderConst", &D::maxVertexShaderConst),
        hexField("PixelShaderVersion", &D::pixelShaderVersion),
        floatField("MaxPixelShaderValue", &D::maxPixelShaderValue),
    };
}

// Names both the field and the flag, then aborts, so a mistyped name stops the program at its
// first use.
[[noreturn]] void unknownName(const char* field, const char* name)
{
    std::fprintf(stderr, "DeviceCaps: unknown flag %s in %s\n", name, field);
    std::abort();
}
}

const std::vector<DeviceCaps::Field>& DeviceCaps::fields()
{
    // Built on the first call; C++ runs that initialisation once even with concurrent callers, and
    // every later call returns the same table.
    static const std::vector<Field> table = buildFields();
    return table;
}

const DeviceCaps::Field* DeviceCaps::findField(const char* name)
{
    // The search is linear and matches the exact, case-sensitive name; pointers it returns stay
    // valid because the table never changes.
    for (const Field& f : fields())
        if (std::strcmp(f.name, name) == 0)
            return &f;
    // nullptr for a name the table lacks.
    return nullptr;
}

namespace {
uint32_t maskOf(const DeviceCaps::Field* f, const char* fieldName, const char* name)
{
    // Only a FLAGS field has names to look up: a missing field, or an entry of any other kind such
    // as MaxAnisotropy, aborts.
    if (!f || f->kind != DeviceCaps::Kind::FLAGS)
        unknownName(fieldName, name);
    // Returns the first flag in the list with a matching name.
    for (const DeviceCaps::Flag& flag : f->flags)
        if (std::strcmp(flag.name, name) == 0)
            return flag.mask;
    // No return follows because unknownName never returns.
    unknownName(fieldName, name);
}
}

void DeviceCaps::setFlags(const char* field, std::initializer_list<const char*> names)
{
    // Each name's mask is ORed in below, so bits set earlier stay set, repeating a name changes
    // nothing, and an empty list changes nothing.
    const Field* f = findField(field);
    for (const char* name : names)
        this->*(f->uintMember) |= maskOf(f, field, name);
}

bool DeviceCaps::hasFlag(const char* field, const char* name) const
{
    const Field* f = findField(field);
    // True when any bit of the mask is set; with the single-bit masks of these lists, that is the
    // named flag.
    return (this->*(f->uintMember) & maskOf(f, field, name)) != 0;
}
