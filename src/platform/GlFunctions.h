/*
 * Holds one pointer per OpenGL call the device makes, each null until GlFunctions::load fills it
 * from the current context. Callers go through the table, not the linked symbols. The struct has
 * no other state, so a default-constructed table is empty, and a failed load leaves set and null
 * fields side by side.
 */
#pragma once
#include <SDL_opengl.h>
#include <string>

// The OpenGL 3.3 core functions the device uses (the OpenGL 1.1 ones typed
// after their declarations, the later ones by their pointer types), fetched from the context that
// SDL made current (so the same code runs on GLX, EGL and the offscreen driver).
struct GlFunctions {
    // Typed from the declaration in SDL_opengl.h, so the pointer matches that header's parameters
    // and calling convention exactly. Each field name drops the gl prefix of the function it
    // holds.
    decltype(&::glGetString) GetString = nullptr;
    PFNGLGETSTRINGIPROC GetStringi = nullptr;
    decltype(&::glGetIntegerv) GetIntegerv = nullptr;
    decltype(&::glGetFloatv) GetFloatv = nullptr;
    decltype(&::glGetError) GetError = nullptr;
    decltype(&::glViewport) Viewport = nullptr;
    decltype(&::glClearColor) ClearColor = nullptr;
    decltype(&::glClear) Clear = nullptr;
    decltype(&::glEnable) Enable = nullptr;
    decltype(&::glDisable) Disable = nullptr;
    decltype(&::glBlendFunc) BlendFunc = nullptr;
    decltype(&::glGenTextures) GenTextures = nullptr;
    decltype(&::glDeleteTextures) DeleteTextures = nullptr;
    decltype(&::glBindTexture) BindTexture = nullptr;
    decltype(&::glTexImage2D) TexImage2D = nullptr;
    decltype(&::glTexSubImage2D) TexSubImage2D = nullptr;
    // The 3D texture calls serve the array textures, including the device's 1-by-1 placeholder
    // that stands for no texture.
    PFNGLTEXIMAGE3DPROC TexImage3D = nullptr;
    PFNGLTEXSUBIMAGE3DPROC TexSubImage3D = nullptr;
    decltype(&::glTexParameteri) TexParameteri = nullptr;
    decltype(&::glPixelStorei) PixelStorei = nullptr;
    PFNGLACTIVETEXTUREPROC ActiveTexture = nullptr;
    PFNGLGENBUFFERSPROC GenBuffers = nullptr;
    PFNGLDELETEBUFFERSPROC DeleteBuffers = nullptr;
    PFNGLBINDBUFFERPROC BindBuffer = nullptr;
    PFNGLBUFFERDATAPROC BufferData = nullptr;
    PFNGLGENVERTEXARRAYSPROC GenVertexArrays = nullptr;
    PFNGLDELETEVERTEXARRAYSPROC DeleteVertexArrays = nullptr;
    PFNGLBINDVERTEXARRAYPROC BindVertexArray = nullptr;
    PFNGLENABLEVERTEXATTRIBARRAYPROC EnableVertexAttribArray = nullptr;
    PFNGLVERTEXATTRIBPOINTERPROC VertexAttribPointer = nullptr;
    // The integer variant hands the shader its uvec4 operation bytes without converting them to
    // floats.
    PFNGLVERTEXATTRIBIPOINTERPROC VertexAttribIPointer = nullptr;
    PFNGLCREATESHADERPROC CreateShader = nullptr;
    PFNGLSHADERSOURCEPROC ShaderSource = nullptr;
    PFNGLCOMPILESHADERPROC CompileShader = nullptr;
    PFNGLGETSHADERIVPROC GetShaderiv = nullptr;
    PFNGLGETSHADERINFOLOGPROC GetShaderInfoLog = nullptr;
    PFNGLDELETESHADERPROC DeleteShader = nullptr;
    PFNGLCREATEPROGRAMPROC CreateProgram = nullptr;
    PFNGLATTACHSHADERPROC AttachShader = nullptr;
    PFNGLLINKPROGRAMPROC LinkProgram = nullptr;
    PFNGLGETPROGRAMIVPROC GetProgramiv = nullptr;
    PFNGLGETPROGRAMINFOLOGPROC GetProgramInfoLog = nullptr;
    PFNGLUSEPROGRAMPROC UseProgram = nullptr;
    PFNGLDELETEPROGRAMPROC DeleteProgram = nullptr;
    PFNGLGETUNIFORMLOCATIONPROC GetUniformLocation = nullptr;
    PFNGLUNIFORM1IPROC Uniform1i = nullptr;
    PFNGLUNIFORM1FPROC Uniform1f = nullptr;
    PFNGLUNIFORM2FPROC Uniform2f = nullptr;
    PFNGLUNIFORMMATRIX4FVPROC UniformMatrix4fv = nullptr;
    decltype(&::glDrawArrays) DrawArrays = nullptr;
    decltype(&::glDrawElements) DrawElements = nullptr;
    decltype(&::glReadPixels) ReadPixels = nullptr;
    decltype(&::glReadBuffer) ReadBuffer = nullptr;
    PFNGLGENFRAMEBUFFERSPROC GenFramebuffers = nullptr;
    PFNGLDELETEFRAMEBUFFERSPROC DeleteFramebuffers = nullptr;
    PFNGLBINDFRAMEBUFFERPROC BindFramebuffer = nullptr;
    PFNGLFRAMEBUFFERTEXTURE2DPROC FramebufferTexture2D = nullptr;
    PFNGLCHECKFRAMEBUFFERSTATUSPROC CheckFramebufferStatus = nullptr;
    // Copies the offscreen back buffer into the window in present, scaling when the sizes differ.
    PFNGLBLITFRAMEBUFFERPROC BlitFramebuffer = nullptr;
    PFNGLGENSAMPLERSPROC GenSamplers = nullptr;
    PFNGLDELETESAMPLERSPROC DeleteSamplers = nullptr;
    PFNGLBINDSAMPLERPROC BindSampler = nullptr;
    // Sets wrap and filter modes on the device's one sampler, whose state overrides the bound
    // texture's own parameters.
    PFNGLSAMPLERPARAMETERIPROC SamplerParameteri = nullptr;
    decltype(&::glFinish) Finish = nullptr;

    // Fetches every function; false with the first missing name.
    bool load(std::string& missing);
};
