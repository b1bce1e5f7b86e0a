/*
 * Fills a GlFunctions table by asking SDL for each OpenGL entry point by name, from the context
 * current on the calling thread. Every lookup is tried even after one fails, so each field ends up
 * either set or null, and only the first absent name is reported. The open path makes the context
 * current before it calls load, and these lookups depend on that.
 */
#include "platform/GlFunctions.h"
#include <SDL.h>

namespace {
// Stores whatever SDL returns, cast to the field's own pointer type (deduced from the field). It
// records the name only while nothing is recorded yet, so a later failure never overwrites the
// first.
template <class F>
void fetch(F& f, const char* name, std::string& missing)
{
    f = reinterpret_cast<F>(SDL_GL_GetProcAddress(name));
    if (!f && missing.empty())
        missing = name;
}
}

// Clears missing first, so a name left from an earlier failed call cannot make this one fail. When
// several entry points are absent, the order of the calls below decides which name is reported.
bool GlFunctions::load(std::string& missing)
{
    missing.clear();
    fetch(GetString, "glGetString", missing);
    fetch(GetStringi, "glGetStringi", missing);
    fetch(GetIntegerv, "glGetIntegerv", missing);
    fetch(GetFloatv, "glGetFloatv", missing);
    fetch(GetError, "glGetError", missing);
    fetch(Viewport, "glViewport", missing);
    fetch(ClearColor, "glClearColor", missing);
    fetch(Clear, "glClear", missing);
    fetch(Enable, "glEnable", missing);
    fetch(Disable, "glDisable", missing);
    fetch(BlendFunc, "glBlendFunc", missing);
    fetch(GenTextures, "glGenTextures", missing);
    fetch(DeleteTextures, "glDeleteTextures", missing);
    fetch(BindTexture, "glBindTexture", missing);
    fetch(TexImage2D, "glTexImage2D", missing);
    fetch(TexSubImage2D, "glTexSubImage2D", missing);
    fetch(TexImage3D, "glTexImage3D", missing);
    fetch(TexSubImage3D, "glTexSubImage3D", missing);
    fetch(TexParameteri, "glTexParameteri", missing);
    fetch(PixelStorei, "glPixelStorei", missing);
    fetch(ActiveTexture, "glActiveTexture", missing);
    fetch(GenBuffers, "glGenBuffers", missing);
    fetch(DeleteBuffers, "glDeleteBuffers", missing);
    fetch(BindBuffer, "glBindBuffer", missing);
    fetch(BufferData, "glBufferData", missing);
    fetch(GenVertexArrays, "glGenVertexArrays", missing);
    fetch(DeleteVertexArrays, "glDeleteVertexArrays", missing);
    fetch(BindVertexArray, "glBindVertexArray", missing);
    fetch(EnableVertexAttribArray, "glEnableVertexAttribArray", missing);
    fetch(VertexAttribPointer, "glVertexAttribPointer", missing);
    fetch(VertexAttribIPointer, "glVertexAttribIPointer", missing);
    fetch(CreateShader, "glCreateShader", missing);
    fetch(ShaderSource, "glShaderSource", missing);
    fetch(CompileShader, "glCompileShader", missing);
    fetch(GetShaderiv, "glGetShaderiv", missing);
    fetch(GetShaderInfoLog, "glGetShaderInfoLog", missing);
    fetch(DeleteShader, "glDeleteShader", missing);
    fetch(CreateProgram, "glCreateProgram", missing);
    fetch(AttachShader, "glAttachShader", missing);
    fetch(LinkProgram, "glLinkProgram", missing);
    fetch(GetProgramiv, "glGetProgramiv", missing);
    fetch(GetProgramInfoLog, "glGetProgramInfoLog", missing);
    fetch(UseProgram, "glUseProgram", missing);
    fetch(DeleteProgram, "glDeleteProgram", missing);
    fetch(GetUniformLocation, "glGetUniformLocation", missing);
    fetch(Uniform1i, "glUniform1i", missing);
    fetch(Uniform1f, "glUniform1f", missing);
    fetch(Uniform2f, "glUniform2f", missing);
    fetch(UniformMatrix4fv, "glUniformMatrix4fv", missing);
    fetch(DrawArrays, "glDrawArrays", missing);
    fetch(DrawElements, "glDrawElements", missing);
    fetch(ReadPixels, "glReadPixels", missing);
    fetch(ReadBuffer, "glReadBuffer", missing);
    fetch(GenFramebuffers, "glGenFramebuffers", missing);
    fetch(DeleteFramebuffers, "glDeleteFramebuffers", missing);
    fetch(BindFramebuffer, "glBindFramebuffer", missing);
    fetch(FramebufferTexture2D, "glFramebufferTexture2D", missing);
    fetch(CheckFramebufferStatus, "glCheckFramebufferStatus", missing);
    fetch(BlitFramebuffer, "glBlitFramebuffer", missing);
    fetch(GenSamplers, "glGenSamplers", missing);
    fetch(DeleteSamplers, "glDeleteSamplers", missing);
    fetch(BindSampler, "glBindSampler", missing);
    fetch(SamplerParameteri, "glSamplerParameteri", missing);
    fetch(Finish, "glFinish", missing);
    // True only when no lookup recorded a name, that is, when every field is non-null.
    return missing.empty();
}
