/*
 * Runs the GraphicsDevice interface on an OpenGL 3.3 core context made through SDL. open creates
 * the context, loads the function table and builds the one shader program with its vertex array,
 * buffers, sampler and placeholder texture; createDevice then renders into an offscreen
 * framebuffer. draw queues vertices in a GlBatch and flush sends them in one call; batchState,
 * batchSource and the batch describe the same queued draws, so paths that change GL state or read
 * pixels flush first. present scales the framebuffer into the window, swaps, then moves textures
 * that asked to share into per-size array textures.
 */
#include "platform/GlGraphicsDevice.h"
#include "platform/GlFunctions.h"
#include "platform/GlTexture.h"
#include "platform/GlTextureArray.h"
#include <SDL.h>
#include "platform/PlatformWindow.h"
#include <algorithm>
#include <cctype>
#include <cstring>

namespace {
// Maps the already transformed position by the batch's projection. pixelShift holds (1/width,
// -1/height) from applyPipeline. Scaled by w, it moves the result by that much in normalised
// coordinates after the divide, which is half a pixel, because the two-unit span covers width
// pixels. The depth line maps z/w from 0..1 to -1..1: 0 becomes -1, and 1 stays 1.
const char* VERTEX_SHADER = R"(#version 330 core
layout(location = 0) in vec3 inPosition;
layout(location = 1) in vec2 inUv;
layout(location = 2) in vec4 inArg1;
layout(location = 3) in vec4 inArg2;
layout(location = 4) in uvec4 inOps;
uniform mat4 projection;
uniform vec2 pixelShift;
out vec2 uv;
out vec4 arg1;
out vec4 arg2;
flat out uvec4 ops;
void main()
{
    vec4 p = projection * vec4(inPosition, 1.0);
    // Pixel centres at whole coordinates, and depth 0..w as on the classic device.
    p.xy += pixelShift * p.w;
    p.z = 2.0 * p.z - p.w;
    gl_Position = p;
    uv = inUv;
    arg1 = inArg1;
    arg2 = inArg2;
    ops = inOps;
}
)";

// Combines texture stage 0 per fragment from the vertex's operation bytes. The texture is sampled
// only when one of the four argument bits (mask 15) asks for it and bit 16 is clear, at the layer
// in ops.w. The alpha test rounds alpha to 8 bits: 0.5 gives floor(128.0) = 128, which a reference
// of 128 discards. applyPipeline passes -1 when the test is off, and no rounded alpha is below 0,
// so then nothing is discarded.
const char* FRAGMENT_SHADER = R"(#version 330 core
in vec2 uv;
in vec4 arg1;
in vec4 arg2;
flat in uvec4 ops;
uniform sampler2DArray stageTexture;
uniform float alphaRef;
out vec4 color;
float combine(uint op, float a, float b) { return op == 0u ? a : (op == 1u ? b : a * b); }
void main()
{
    uint m = ops.z;
    // As on the classic device, a stage without a texture reads opaque black.
    vec4 t = vec4(0.0, 0.0, 0.0, 1.0);
    if ((m & 15u) != 0u && (m & 16u) == 0u)
        t = texture(stageTexture, vec3(uv, float(ops.w)));
    vec3 c1 = (m & 1u) != 0u ? t.rgb : arg1.rgb;
    vec3 c2 = (m & 2u) != 0u ? t.rgb : arg2.rgb;
    float a1 = (m & 4u) != 0u ? t.a : arg1.a;
    float a2 = (m & 8u) != 0u ? t.a : arg2.a;
    vec3 rgb = ops.x == 0u ? c1 : (ops.x == 1u ? c2 : c1 * c2);
    float a = combine(ops.y, a1, a2);
    // The alpha test compares the 8-bit alpha with the reference.
    if (floor(a * 255.0 + 0.5) <= alphaRef)
        discard;
    // Blending is always on: an unblended pixel's alpha of one writes it as
    // it is.
    color = vec4(rgb, (m & 32u) != 0u ? 1.0 : a);
}
)";

// Maps the SDL pixel formats the device can name to DeviceFormat values; any other format reports
// UNKNOWN rather than failing.
int formatOf(Uint32 sdlFormat)
{
    switch (sdlFormat) {
    case SDL_PIXELFORMAT_RGB888: return DeviceFormat::X8R8G8B8;
    case SDL_PIXELFORMAT_ARGB8888: return DeviceFormat::A8R8G8B8;
    case SDL_PIXELFORMAT_RGB24: return DeviceFormat::R8G8B8;
    case SDL_PIXELFORMAT_RGB565: return DeviceFormat::R5G6B5;
    case SDL_PIXELFORMAT_RGB555: return DeviceFormat::X1R5G5B5;
    case SDL_PIXELFORMAT_ARGB1555: return DeviceFormat::A1R5G5B5;
    case SDL_PIXELFORMAT_RGB444: return DeviceFormat::X4R4G4B4;
    case SDL_PIXELFORMAT_ARGB4444: return DeviceFormat::A4R4G4B4;
    case SDL_PIXELFORMAT_RGB332: return DeviceFormat::R3G3B2;
    case SDL_PIXELFORMAT_ARGB2101010: return DeviceFormat::A2B10G10R10;
    default: return DeviceFormat::UNKNOWN;
    }
}

DisplayMode modeOf(const SDL_DisplayMode& m)
{
    return {m.w, m.h, formatOf(m.format), m.refresh_rate};
}

std::vector<int> numbersIn(const char* text)
{
    std::vector<int> numbers;
    for (const char* p = text; p && *p;) {
        if (std::isdigit(static_cast<unsigned char>(*p))) {
            char* end = nullptr;
            numbers.push_back(static_cast<int>(std::strtol(p, &end, 10)));
            p = end;
        } else {
            ++p;
        }
    }
    return numbers;
}

// Returns the new shader's name. On failure it deletes the shader and returns 0, with the driver's
// log (cut to 1023 characters) in error; callers treat 0 as failure.
uint32_t compileShader(const GlFunctions& gl, GLenum kind, const char* source, std::string& error)
{
    GLuint shader = gl.CreateShader(kind);
    gl.ShaderSource(shader, 1, &source, nullptr);
    gl.CompileShader(shader);
    GLint ok = 0;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        gl.GetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = std::string("shader: ") + log;
        gl.DeleteShader(shader);
        return 0;
    }
    return shader;
}
}

GlGraphicsDevice::GlGraphicsDevice(PlatformWindow* w)
    : window(w), glTable(std::make_unique<GlFunctions>()), gl(*glTable)
{
}

// The qualified name runs this class's release directly, tearing down the GL objects and the
// context.
GlGraphicsDevice::~GlGraphicsDevice() { GlGraphicsDevice::release(); }

// Fails without touching SDL when there is no window. The context attributes are set just before
// creation because SDL reads them then. The context is made current before load because entry
// points are looked up from the current context. Each failure after the context exists calls
// release, so no half-built context is left behind.
bool GlGraphicsDevice::open(std::string& error)
{
    SDL_Window* w = window ? window->handle() : nullptr;
    if (!w) {
        error = "no window";
        return false;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    context = SDL_GL_CreateContext(w);
    if (!context) {
        error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        return false;
    }
    SDL_GL_MakeCurrent(w, context);
    std::string missing;
    if (!gl.load(missing)) {
        error = "OpenGL function missing: " + missing;
        release();
        return false;
    }
    GLint size = 0;
    gl.GetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    // Keeps the reported texture limit but never goes below 64, so a zero from the query still
    // allows small textures.
    maxTexture = std::max(64, static_cast<int>(size));
    const char* renderer = reinterpret_cast<const char*>(gl.GetString(GL_RENDERER));
    // A renderer string naming a software rasteriser makes deviceCaps report a software device.
    bSoftwareRenderer = renderer && (std::strstr(renderer, "llvmpipe") || std::strstr(renderer, "softpipe") ||
                                     std::strstr(renderer, "Software"));
    if (!buildProgram(error)) {
        release();
        return false;
    }
    return true;
}

// Compiles both shaders (the fragment one only when the vertex one succeeded), links them, then
// deletes the shader objects, which the linked program no longer needs. The vertex array is bound
// before the element buffer, so that binding is stored in it. Each attribute pointer records the
// array buffer bound at its call. flush relies on both when it uploads.
bool GlGraphicsDevice::buildProgram(std::string& error)
{
    GLuint vs = compileShader(gl, GL_VERTEX_SHADER, VERTEX_SHADER, error);
    GLuint fs = vs ? compileShader(gl, GL_FRAGMENT_SHADER, FRAGMENT_SHADER, error) : 0;
    if (!vs || !fs)
        return false;
    program = gl.CreateProgram();
    gl.AttachShader(program, vs);
    gl.AttachShader(program, fs);
    gl.LinkProgram(program);
    gl.DeleteShader(vs);
    gl.DeleteShader(fs);
    GLint ok = 0;
    gl.GetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        gl.GetProgramInfoLog(program, sizeof log, nullptr, log);
        error = std::string("shader program: ") + log;
        return false;
    }
    gl.UseProgram(program);
    uniformProjection = gl.GetUniformLocation(program, "projection");
    uniformPixelShift = gl.GetUniformLocation(program, "pixelShift");
    uniformAlphaRef = gl.GetUniformLocation(program, "alphaRef");
    // The shader samples texture unit 0, where applyPipeline binds the batch's texture.
    gl.Uniform1i(gl.GetUniformLocation(program, "stageTexture"), 0);

    GLuint name = 0;
    gl.GenVertexArrays(1, &name);
    vertexArray = name;
    gl.BindVertexArray(vertexArray);
    gl.GenBuffers(1, &name);
    vertexBuffer = name;
    gl.GenBuffers(1, &name);
    indexBuffer = name;
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    gl.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    const GLsizei stride = sizeof(GlVertex);
    // Five attributes match locations 0..4 in the vertex shader and the 32-byte GlVertex layout.
    for (GLuint i = 0; i < 5; ++i)
        gl.EnableVertexAttribArray(i);
    gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GlVertex, x)));
    gl.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GlVertex, u)));
    // ARGB in memory is B, G, R, A: the BGRA size swizzles it to RGBA.
    gl.VertexAttribPointer(2, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                           reinterpret_cast<void*>(offsetof(GlVertex, arg1)));
    gl.VertexAttribPointer(3, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                           reinterpret_cast<void*>(offsetof(GlVertex, arg2)));
    // The integer form hands the operation bytes to the shader as a uvec4 of 0..255 rather than as
    // normalised floats.
    gl.VertexAttribIPointer(4, 4, GL_UNSIGNED_BYTE, stride, reinterpret_cast<void*>(offsetof(GlVertex, ops)));

    // One sampler on unit 0 holds the wrap and filter state for every texture bound there;
    // applyPipeline updates its filters for each batch.
    gl.GenSamplers(1, &name);
    sampler = name;
    gl.SamplerParameteri(sampler, GL_TEXTURE_WRAP_S, GL_REPEAT);
    gl.SamplerParameteri(sampler, GL_TEXTURE_WRAP_T, GL_REPEAT);
    gl.BindSampler(0, sampler);

    // What the stage's sampler holds while no draw reads a texture (the
    // shader gives opaque black where a stage without one is read).
    const uint32_t opaqueBlack = 0xFF000000u;
    gl.GenTextures(1, &name);
    noTexture = name;
    gl.ActiveTexture(GL_TEXTURE0);
    gl.BindTexture(GL_TEXTURE_2D_ARRAY, noTexture);
    // With a single level the texture is complete without mipmaps and can be sampled.
    gl.TexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAX_LEVEL, 0);
    gl.TexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, 1, 1, 1, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, &opaqueBlack);
    GLint layers = 0;
    gl.GetIntegerv(GL_MAX_ARRAY_TEXTURE_LAYERS, &layers);
    // A vertex names its layer in one byte.
    maxArrayLayers = std::clamp(static_cast<int>(layers), 1, 256);

    // Draws land in submission order with no depth test or culling, and source-alpha blending
    // stays on for every draw.
    gl.Disable(GL_DEPTH_TEST);
    gl.Disable(GL_CULL_FACE);
    gl.Disable(GL_DITHER);
    gl.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl.Enable(GL_BLEND);
    // Any error raised while building reports failure.
    return gl.GetError() == GL_NO_ERROR;
}

// Reuses the texture and framebuffer names across calls and only reallocates the texture's
// storage, which leaves its contents undefined. The framebuffer stays bound and the viewport
// covers the new size. Returns false when the driver reports the framebuffer incomplete.
bool GlGraphicsDevice::buildBackBuffer(int width, int height)
{
    GLuint name = colorTexture;
    if (!name) {
        gl.GenTextures(1, &name);
        colorTexture = name;
    }
    gl.BindTexture(GL_TEXTURE_2D, colorTexture);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    if (!frameBuffer) {
        gl.GenFramebuffers(1, &name);
        frameBuffer = name;
    }
    gl.BindFramebuffer(GL_FRAMEBUFFER, frameBuffer);
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTexture, 0);
    gl.Viewport(0, 0, width, height);
    return gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

// Also works without a context, in which case the GL strings are empty.
AdapterIdentifier GlGraphicsDevice::adapterIdentifier()
{
    AdapterIdentifier id;
    auto text = [this](GLenum e) {
        const char* s = context ? reinterpret_cast<const char*>(gl.GetString(e)) : nullptr;
        return std::string(s ? s : "");
    };
    const char* video = SDL_GetCurrentVideoDriver();
    std::string version = text(GL_VERSION);
    id.driver = std::string(video ? video : "") + " OpenGL " + version;
    id.description = text(GL_RENDERER) + " (" + text(GL_VENDOR) + ")";
    // OpenGL major and minor version, then the driver's own major and minor.
    std::vector<int> n = numbersIn(version.c_str());
    // Pads the list to four numbers and packs them in pairs: numbers 1, 2, 3 give
    // driverVersionHigh 0x00010002 and driverVersionLow 0x00030000. Numbers past the fourth are
    // dropped.
    n.resize(4, 0);
    id.driverVersionHigh = static_cast<uint32_t>(n[0]) << 16 | static_cast<uint32_t>(n[1] & 0xFFFF);
    id.driverVersionLow = static_cast<uint32_t>(n[2]) << 16 | static_cast<uint32_t>(n[3] & 0xFFFF);
    return id;
}

int32_t GlGraphicsDevice::deviceCaps(DeviceType type, DeviceCaps& caps)
{
    // Reports NOTAVAILABLE until open has made a context.
    if (!context)
        return DeviceResult::NOTAVAILABLE;
    // What this layer offers on the OpenGL device: one texture stage, one
    // vertex stream, wrap addressing, point and linear filtering.
    caps = DeviceCaps{};
    // A software renderer reports a software device and leaves out the hardware flags below.
    caps.deviceType = bSoftwareRenderer ? DeviceType::SW : type;
    caps.setFlags("Caps2", {"D3DCAPS2_CANRENDERWINDOWED", "D3DCAPS2_FULLSCREENGAMMA"});
    caps.setFlags("PresentationIntervals", {"D3DPRESENT_INTERVAL_IMMEDIATE", "D3DPRESENT_INTERVAL_ONE"});
    caps.setFlags("CursorCaps", {"D3DCURSORCAPS_COLOR"});
    caps.setFlags("DevCaps", {"D3DDEVCAPS_CANRENDERAFTERFLIP", "D3DDEVCAPS_DRAWPRIMTLVERTEX",
                              "D3DDEVCAPS_EXECUTESYSTEMMEMORY", "D3DDEVCAPS_TEXTURESYSTEMMEMORY",
                              "D3DDEVCAPS_TLVERTEXSYSTEMMEMORY"});
    if (!bSoftwareRenderer)
        caps.setFlags("DevCaps", {"D3DDEVCAPS_HWRASTERIZATION", "D3DDEVCAPS_HWTRANSFORMANDLIGHT",
                                  "D3DDEVCAPS_TEXTUREVIDEOMEMORY"});
    caps.setFlags("PrimitiveMiscCaps", {"D3DPMISCCAPS_CULLNONE"});
    caps.setFlags("RasterCaps", {"D3DPRASTERCAPS_COLORPERSPECTIVE", "D3DPRASTERCAPS_ZBUFFERLESSHSR"});
    caps.setFlags("AlphaCmpCaps", {"D3DPCMPCAPS_GREATER"});
    caps.setFlags("SrcBlendCaps", {"D3DPBLENDCAPS_SRCALPHA"});
    caps.setFlags("DestBlendCaps", {"D3DPBLENDCAPS_INVSRCALPHA"});
    caps.setFlags("ShadeCaps", {"D3DPSHADECAPS_ALPHAGOURAUDBLEND", "D3DPSHADECAPS_COLORGOURAUDRGB"});
    caps.setFlags("TextureCaps", {"D3DPTEXTURECAPS_ALPHA", "D3DPTEXTURECAPS_PERSPECTIVE", "D3DPTEXTURECAPS_POW2"});
    caps.setFlags("TextureFilterCaps", {"D3DPTFILTERCAPS_MAGFLINEAR", "D3DPTFILTERCAPS_MAGFPOINT",
                                        "D3DPTFILTERCAPS_MINFLINEAR", "D3DPTFILTERCAPS_MINFPOINT"});
    caps.setFlags("TextureAddressCaps", {"D3DPTADDRESSCAPS_WRAP"});
    caps.setFlags("LineCaps", {"D3DLINECAPS_ALPHACMP", "D3DLINECAPS_BLEND", "D3DLINECAPS_TEXTURE"});
    caps.maxTextureWidth = caps.maxTextureHeight = static_cast<uint32_t>(maxTexture);
    caps.maxTextureAspectRatio = static_cast<uint32_t>(maxTexture);
    caps.maxTextureRepeat = 8192;
    caps.maxAnisotropy = 1;
    GLint dims[2] = {};
    // The guard band spans the largest viewport the driver allows, on both sides of the origin.
    gl.GetIntegerv(GL_MAX_VIEWPORT_DIMS, dims);
    caps.guardBandLeft = -static_cast<float>(dims[0]);
    caps.guardBandTop = -static_cast<float>(dims[1]);
    caps.guardBandRight = static_cast<float>(dims[0]);
    caps.guardBandBottom = static_cast<float>(dims[1]);
    caps.fvfCaps = 1; // one pair of texture coordinates
    caps.setFlags("TextureOpCaps", {"D3DTEXOPCAPS_DISABLE", "D3DTEXOPCAPS_MODULATE", "D3DTEXOPCAPS_SELECTARG1",
                                    "D3DTEXOPCAPS_SELECTARG2"});
    caps.maxTextureBlendStages = 1;
    caps.maxSimultaneousTextures = 1;
    caps.maxPointSize = 1.0f;
    caps.maxPrimitiveCount = 0x7FFFFFFF;
    caps.maxVertexIndex = 0x7FFFFFFF;
    caps.maxStreams = 1;
    caps.maxStreamStride = sizeof(Vertex);
    return DeviceResult::OK;
}

std::vector<DisplayMode> GlGraphicsDevice::adapterModes()
{
    std::vector<DisplayMode> modes;
    // Lists only the first display's modes, leaving out any with a zero size.
    int n = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < n; ++i) {
        SDL_DisplayMode m;
        if (SDL_GetDisplayMode(0, i, &m) == 0 && m.w > 0 && m.h > 0)
            modes.push_back(modeOf(m));
    }
    // A display without a mode list (the offscreen driver) offers its desktop mode.
    DisplayMode desktop;
    if (modes.empty() && adapterDisplayMode(desktop) == DeviceResult::OK)
        modes.push_back(desktop);
    return modes;
}

int32_t GlGraphicsDevice::adapterDisplayMode(DisplayMode& mode)
{
    SDL_DisplayMode m;
    if (SDL_GetDesktopDisplayMode(0, &m) != 0)
        return DeviceResult::NOTAVAILABLE;
    mode = modeOf(m);
    return DeviceResult::OK;
}

bool GlGraphicsDevice::workArea(DeviceRect& area)
{
    SDL_Rect r;
    if (SDL_GetDisplayUsableBounds(0, &r) != 0)
        return false;
    // Converts SDL's x, y, width and height to edges: x 0, y 30, w 1920, h 1050 gives right 1920
    // and bottom 1080.
    area = {r.x, r.y, r.x + r.w, r.y + r.h};
    return true;
}

// The parameters are stored and bCreated is set only after the back buffer is built, so a failure
// leaves the device uncreated.
int32_t GlGraphicsDevice::createDevice(DeviceType, const PresentParameters& params)
{
    if (!context)
        return DeviceResult::NOTAVAILABLE;
    int32_t r = applyPresentation(params);
    if (r < 0)
        return r;
    presentation = params;
    bCreated = true;
    return DeviceResult::OK;
}

// Rejects sizes below 1 and reports OUTOFVIDEOMEMORY when the framebuffer is incomplete. It
// flushes before rebuilding, so queued draws land in the old back buffer at the old size.
int32_t GlGraphicsDevice::applyPresentation(const PresentParameters& params)
{
    if (!context || params.backBufferWidth < 1 || params.backBufferHeight < 1)
        return DeviceResult::INVALIDCALL;
    flush();
    if (!buildBackBuffer(params.backBufferWidth, params.backBufferHeight))
        return DeviceResult::OUTOFVIDEOMEMORY;
    // Vertical sync applies only to a full-screen presentation with an interval of one; a windowed
    // presentation always swaps immediately.
    bool bSync = !params.bWindowed && params.interval == PresentInterval::ONE;
    SDL_GL_SetSwapInterval(bSync ? 1 : 0);
    return DeviceResult::OK;
}

// Each name is copied into a GLuint for the delete call, zero names are skipped and every member
// is zeroed, so a second call deletes nothing.
void GlGraphicsDevice::dropGlObjects()
{
    GLuint name = 0;
    auto drop = [&name](uint32_t& object, auto deleter) {
        name = object;
        if (name)
            deleter(1, &name);
        object = 0;
    };
    drop(frameBuffer, gl.DeleteFramebuffers);
    drop(colorTexture, gl.DeleteTextures);
    drop(noTexture, gl.DeleteTextures);
    drop(sampler, gl.DeleteSamplers);
    drop(vertexBuffer, gl.DeleteBuffers);
    drop(indexBuffer, gl.DeleteBuffers);
    drop(vertexArray, gl.DeleteVertexArrays);
    if (program)
        gl.DeleteProgram(program);
    program = 0;
}

void GlGraphicsDevice::release()
{
    // The queue and the share requests are emptied first, so no later flush or present works from
    // them. bCreated going false below makes draw, clear and present do nothing until createDevice
    // runs again.
    batch.clear();
    batchSource = {};
    shareRequests.clear();
    GraphicsDevice::release();
    arrays.clear();
    if (context) {
        // Without loaded delete functions there is nothing to call. With them, dropGlObjects skips
        // any object never made, as after a failed load.
        if (gl.DeleteProgram)
            dropGlObjects();
        SDL_GL_DeleteContext(context);
        context = nullptr;
    }
    bCreated = false;
}

// Returns free memory in bytes from the first of two vendor queries that answers, or 0 when
// neither does.
uint32_t GlGraphicsDevice::availableTextureMemory()
{
    if (!context)
        return 0;
    // Drivers that say so report it in kilobytes; others leave it unknown (0).
    GLint kb[4] = {};
    // Pending errors are drained first, so the check after each query sees only that query's
    // error.
    while (gl.GetError() != GL_NO_ERROR) {
    }
    const GLenum NVX_CURRENT_AVAILABLE_VIDMEM = 0x9049;
    const GLenum ATI_TEXTURE_FREE_MEMORY = 0x87FC;
    for (GLenum query : {NVX_CURRENT_AVAILABLE_VIDMEM, ATI_TEXTURE_FREE_MEMORY}) {
        gl.GetIntegerv(query, kb);
        if (gl.GetError() == GL_NO_ERROR && kb[0] > 0)
            return static_cast<uint32_t>(std::min<int64_t>(int64_t{kb[0]} * 1024, 0xFFFFFFFFll));
    }
    return 0;
}

void GlGraphicsDevice::setLinearGammaRamp()
{
    Uint16 ramp[256];
    // Entry i is i*256, so 0 maps to 0 and 255 to 65280: the identity ramp in 16 bits.
    for (int i = 0; i < 256; ++i)
        ramp[i] = static_cast<Uint16>(i * 256);
    if (window && window->handle())
        SDL_SetWindowGammaRamp(window->handle(), ramp, ramp, ramp);
}

// Full screen takes the display mode closest to the area's size, and keeps the window's current
// mode when SDL finds none. Windowed placement leaves full screen first, so size and position
// apply to a normal bordered window.
void GlGraphicsDevice::placeWindow(bool bFullScreen, const DeviceRect& area)
{
    SDL_Window* w = window ? window->handle() : nullptr;
    if (!w)
        return;
    if (bFullScreen) {
        SDL_DisplayMode want{};
        want.w = area.width();
        want.h = area.height();
        SDL_DisplayMode closest;
        if (SDL_GetClosestDisplayMode(0, &want, &closest))
            SDL_SetWindowDisplayMode(w, &closest);
        SDL_SetWindowFullscreen(w, SDL_WINDOW_FULLSCREEN);
        return;
    }
    SDL_SetWindowFullscreen(w, 0);
    SDL_SetWindowBordered(w, SDL_TRUE);
    SDL_SetWindowSize(w, area.width(), area.height());
    SDL_SetWindowPosition(w, area.left, area.top);
    SDL_SetWindowAlwaysOnTop(w, SDL_FALSE);
}

int32_t GlGraphicsDevice::beginScene()
{
    // Before createDevice there is no framebuffer to bind, and the call only returns OK.
    if (bCreated)
        gl.BindFramebuffer(GL_FRAMEBUFFER, frameBuffer);
    return DeviceResult::OK;
}

int32_t GlGraphicsDevice::endScene()
{
    // Queued draws are sent at the end of the scene instead of waiting for present.
    flush();
    return DeviceResult::OK;
}

void GlGraphicsDevice::clear(uint32_t argb)
{
    if (!bCreated)
        return;
    // Queued draws are sent before the clear; otherwise they would be drawn over the cleared
    // buffer.
    flush();
    // Splits ARGB into floats: 0x80FF0000 gives red 1, green 0, blue 0 and alpha 128/255.
    auto channel = [argb](int shift) { return static_cast<float>((argb >> shift) & 0xFF) / 255.0f; };
    gl.BindFramebuffer(GL_FRAMEBUFFER, frameBuffer);
    gl.ClearColor(channel(16), channel(8), channel(0), channel(24));
    gl.Clear(GL_COLOR_BUFFER_BIT);
}

int32_t GlGraphicsDevice::present()
{
    if (!bCreated)
        return DeviceResult::INVALIDCALL;
    // Sends queued draws, copies the back buffer into the window's drawable and swaps. The copy
    // uses nearest filtering when the sizes match and linear filtering when it scales. The
    // presents count then rises, which sourceForDrawing reads, and textures that asked to share
    // join their arrays between frames.
    flush();
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window->handle(), &w, &h);
    int bw = presentation.backBufferWidth, bh = presentation.backBufferHeight;
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, frameBuffer);
    gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    gl.BlitFramebuffer(0, 0, bw, bh, 0, 0, w, h, GL_COLOR_BUFFER_BIT, (w == bw && h == bh) ? GL_NEAREST : GL_LINEAR);
    SDL_GL_SwapWindow(window->handle());
    ++presents;
    gl.BindFramebuffer(GL_FRAMEBUFFER, frameBuffer);
    shareAskedTextures();
    // A negative cooperative level reports the device as lost even though the frame was shown.
    return cooperativeLevel < 0 ? DeviceResult::DEVICELOST : DeviceResult::OK;
}

bool GlGraphicsDevice::readBackBuffer(std::vector<uint32_t>& pixels, int& width, int& height)
{
    if (!bCreated)
        return false;
    flush();
    width = presentation.backBufferWidth;
    height = presentation.backBufferHeight;
    std::vector<uint32_t> rows(static_cast<size_t>(width) * height);
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, frameBuffer);
    gl.ReadBuffer(GL_COLOR_ATTACHMENT0);
    // Four-byte pixels with an alignment of 4 leave no padding between rows, so the rows vector
    // fits the read exactly.
    gl.PixelStorei(GL_PACK_ALIGNMENT, 4);
    gl.ReadPixels(0, 0, width, height, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, rows.data());
    gl.BindFramebuffer(GL_FRAMEBUFFER, frameBuffer);
    if (gl.GetError() != GL_NO_ERROR)
        return false;
    // OpenGL reads from the bottom row up; the back buffer has no alpha.
    pixels.resize(rows.size());
    for (int y = 0; y < height; ++y) {
        const uint32_t* from = rows.data() + static_cast<size_t>(height - 1 - y) * width;
        uint32_t* to = pixels.data() + static_cast<size_t>(y) * width;
        for (int x = 0; x < width; ++x)
            to[x] = from[x] | 0xFF000000u;
    }
    return true;
}

bool GlGraphicsDevice::writeBackBuffer(const std::vector<uint32_t>& pixels, int width, int height)
{
    // Accepts only pixels of exactly the back buffer's size, then writes them straight into the
    // colour texture after flipping the rows.
    if (!bCreated || width != presentation.backBufferWidth || height != presentation.backBufferHeight ||
        pixels.size() != static_cast<size_t>(width) * height)
        return false;
    flush();
    // The back buffer's texture keeps its rows bottom up.
    std::vector<uint32_t> rows(pixels.size());
    for (int y = 0; y < height; ++y)
        std::copy_n(pixels.data() + static_cast<size_t>(y) * width, width,
                    rows.data() + static_cast<size_t>(height - 1 - y) * width);
    gl.BindTexture(GL_TEXTURE_2D, colorTexture);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
    gl.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, rows.data());
    return gl.GetError() == GL_NO_ERROR;
}

std::unique_ptr<DeviceTexture> GlGraphicsDevice::makeTexture(int width, int height)
{
    return std::make_unique<GlTexture>(this, width, height);
}

void GlGraphicsDevice::onTextureChanging(DeviceTexture* t)
{
    // A shared texture's layer keeps what queued draws read until the texture
    // draws again (and leaves the array).
    if (!batch.empty() && batchSource.own == t)
        flush();
}

// Textures larger than this keep their own (an array of them would be large).
constexpr int MOST_SHARED_SIDE = 1024;

// Keeps one array per texture size, found by linear search and created on first use with the
// device's layer limit.
GlTextureArray* GlGraphicsDevice::arrayFor(int width, int height)
{
    for (auto& a : arrays)
        if (a->width() == width && a->height() == height)
            return a.get();
    arrays.push_back(std::make_unique<GlTextureArray>(gl, width, height, maxArrayLayers));
    return arrays.back().get();
}

bool GlGraphicsDevice::askToShare(GlTexture* t)
{
    // Refuses while sharing is off or when a side exceeds MOST_SHARED_SIDE, and the texture keeps
    // its own storage. A true result means the request waits for the next present.
    if (!bShareTextures || t->width() > MOST_SHARED_SIDE || t->height() > MOST_SHARED_SIDE)
        return false;
    shareRequests.push_back(t);
    return true;
}

// Removes every entry for t, so a texture that goes away before the next present is not touched.
void GlGraphicsDevice::forgetShareRequest(GlTexture* t) { std::erase(shareRequests, t); }

// Flushes first because joining an array changes what queued draws would read. The requests are
// swapped out, so any added while joining wait for the next round.
void GlGraphicsDevice::shareAskedTextures()
{
    if (shareRequests.empty() || !bCreated)
        return;
    flush();
    std::vector<GlTexture*> asked;
    asked.swap(shareRequests);
    for (GlTexture* t : asked) {
        GlTextureArray& array = *arrayFor(t->width(), t->height());
        // A full array makes room for every texture of its size at once (up
        // to its most layers): once the catalogue has loaded, those are the
        // game's pictures, and the array does not grow again in play, where
        // taking all its textures again would stall a frame.
        if (array.isFull())
            array.makeRoom(texturesOfSize(t->width(), t->height()));
        t->joinArray(array);
    }
    // Leaves unit 0 active for the draws that follow.
    gl.ActiveTexture(GL_TEXTURE0);
}

// Counts every texture of this size the device holds, shared or not; that is the number of layers
// makeRoom is asked for.
int GlGraphicsDevice::texturesOfSize(int width, int height) const
{
    return static_cast<int>(std::count_if(textures.begin(), textures.end(), [=](const DeviceTexture* t) {
        return t->width() == width && t->height() == height;
    }));
}

// Queues one draw, flushing the batch first when the draw cannot join it. That happens when the
// uniform pipeline state differs, when the topology differs, or when this draw and the batch both
// read textures that differ. A batch reading layer 3 of one array takes a draw reading layer 5 of
// it, since the layer travels in each vertex; a draw from another array or from an unshared
// texture flushes. A texture owned by another device is drawn as none.
void GlGraphicsDevice::draw(PrimitiveType type, const Vertex* vertices, int vertexCount, int)
{
    if (!bCreated)
        return;
    GlTexture::Source source;
    int layer = -1;
    if (current.texture && current.texture->owner() == this) {
        source = static_cast<GlTexture*>(current.texture)->sourceForDrawing(presents);
        layer = source.layer;
    }
    // A draw that does not read the texture goes with any.
    if (!batch.useStage(current.stage))
        source = {};
    // sharesPipeline is checked only when state changed since the last draw, and the flag is
    // cleared either way.
    if (bPipelineChanged) {
        if (!batch.empty() && !sharesPipeline(batchState, current))
            flush();
        bPipelineChanged = false;
    }
    if (!batch.empty() && (GlBatch::topologyOf(type) != batch.topology ||
                           (source != GlTexture::Source{} && batchSource != GlTexture::Source{} &&
                            (source.array != batchSource.array || source.own != batchSource.own))))
        flush();
    // The first draw of a batch fixes the pipeline state that applyPipeline will upload.
    if (batch.empty()) {
        batchState = current;
        batchSource = {};
    }
    if (source != GlTexture::Source{})
        batchSource = source;
    // The world-view product is recomputed only when a transform changed since it was last made.
    if (worldViewSerial != transformSerial)
        refreshWorldView();
    batch.add(type, vertices, vertexCount, worldView, bWorldViewPlanar, current.textureFactor, layer,
              current.bAlphaBlendEnable);
}

// Compares only what applyPipeline sets for the whole call (alpha test, filters and projection);
// colours, stage operations and layers travel in each vertex.
bool GlGraphicsDevice::sharesPipeline(const DeviceState& a, const DeviceState& b)
{
    return a.bAlphaTestEnable == b.bAlphaTestEnable && a.alphaRef == b.alphaRef &&
           a.stage.magFilter == b.stage.magFilter && a.stage.minFilter == b.stage.minFilter &&
           a.projection == b.projection;
}

// Sets everything the batch's draws share from batchState, then binds the texture they read: the
// shared array, the texture's own storage, or the placeholder.
void GlGraphicsDevice::applyPipeline()
{
    const DeviceState& s = batchState;
    gl.UseProgram(program);
    gl.BindVertexArray(vertexArray);
    gl.BindFramebuffer(GL_FRAMEBUFFER, frameBuffer);
    gl.UniformMatrix4fv(uniformProjection, 1, GL_FALSE, &s.projection.m[0][0]);
    // At 640 by 480 the shift is (1/640, -1/480), half a pixel in normalised coordinates.
    gl.Uniform2f(uniformPixelShift, 1.0f / static_cast<float>(presentation.backBufferWidth),
                 -1.0f / static_cast<float>(presentation.backBufferHeight));
    // A reference of -1 turns the alpha test off, since the shader discards only at or below the
    // reference.
    gl.Uniform1f(uniformAlphaRef, s.bAlphaTestEnable ? static_cast<float>(s.alphaRef) : -1.0f);
    auto filter = [](TextureFilter f) { return f == TextureFilter::LINEAR ? GL_LINEAR : GL_NEAREST; };
    gl.SamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, filter(s.stage.magFilter));
    gl.SamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, filter(s.stage.minFilter));
    gl.ActiveTexture(GL_TEXTURE0);
    if (batchSource.array)
        gl.BindTexture(GL_TEXTURE_2D_ARRAY, batchSource.array->name());
    else if (batchSource.own)
        batchSource.own->bindForDrawing();
    else
        gl.BindTexture(GL_TEXTURE_2D_ARRAY, noTexture);
}

// Sends queued draws, then blocks until OpenGL has finished them.
void GlGraphicsDevice::finish()
{
    flush();
    if (context)
        gl.Finish();
}

// Uploads the queued vertices, and for triangles their indices, into the stream buffers on every
// call, then draws them in one call. The batch and its source are cleared afterwards, so the next
// draw starts a new batch with fresh state.
void GlGraphicsDevice::flush()
{
    if (batch.empty())
        return;
    applyPipeline();
    gl.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.size() * sizeof(GlVertex)), batch.data(),
                  GL_STREAM_DRAW);
    if (batch.topology == GlBatch::Topology::TRIANGLES) {
        // This element buffer binding belongs to the vertex array that applyPipeline bound.
        gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
        gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.indexCount() * sizeof(uint32_t)),
                      batch.indices(), GL_STREAM_DRAW);
        gl.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount()), GL_UNSIGNED_INT, nullptr);
    } else {
        GLenum mode = batch.topology == GlBatch::Topology::POINTS ? GL_POINTS : GL_LINES;
        gl.DrawArrays(mode, 0, static_cast<GLsizei>(batch.size()));
    }
    ++drawCalls;
    batch.clear();
    batchSource = {};
}
