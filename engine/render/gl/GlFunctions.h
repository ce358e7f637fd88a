#pragma once
// The GL entry points the device uses, loaded through the platform's loader (SDL on desktop,
// the WebGL context on the web) into a table owned by the device: no global GL state here.
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <GL/glcorearb.h>
#endif

namespace lumen {

/// Returns the address of a GL function by name, or null.
using GlLoader = void* (*)(const char* name);

#define LUMEN_GL_FUNCTIONS(X)                                                                               \
    X(GetString) X(GetError) X(GetIntegerv) X(Viewport) X(Scissor) X(Enable) X(Disable) X(BlendFunc) X(BlendFuncSeparate)     \
    X(BlendEquation) X(Clear) X(ClearColor) X(ColorMask) X(GenBuffers) X(DeleteBuffers) X(BindBuffer)             \
    X(BufferData) X(BufferSubData) X(GenVertexArrays) X(DeleteVertexArrays) X(BindVertexArray)                    \
    X(EnableVertexAttribArray) X(VertexAttribPointer) X(VertexAttribDivisor) X(DrawArrays) X(DrawElements) \
    X(CreateShader) X(ShaderSource) X(CompileShader) X(GetShaderiv) X(GetShaderInfoLog) X(DeleteShader)           \
    X(CreateProgram) X(AttachShader) X(LinkProgram) X(GetProgramiv) X(GetProgramInfoLog) X(DeleteProgram)         \
    X(UseProgram) X(GetUniformLocation) X(Uniform1i) X(Uniform1f) X(Uniform2f) X(Uniform4f) X(Uniform4fv)         \
    X(BindAttribLocation) X(GenTextures) X(DeleteTextures) X(BindTexture) X(TexImage2D) X(TexSubImage2D)          \
    X(TexParameteri) X(ActiveTexture) X(PixelStorei) X(GenFramebuffers) X(DeleteFramebuffers)                     \
    X(BindFramebuffer) X(FramebufferTexture2D) X(CheckFramebufferStatus) X(ReadPixels) X(Finish) X(Flush)   \
    X(GetFloatv)

struct GlFunctions {
#define LUMEN_GL_DECLARE(name) decltype(&::gl##name) name = nullptr;
    LUMEN_GL_FUNCTIONS(LUMEN_GL_DECLARE)
#undef LUMEN_GL_DECLARE

    /// Not in GL 3.3 core: null unless the context has it (GL 4.1 and ES do).
    decltype(&::glReleaseShaderCompiler) ReleaseShaderCompiler = nullptr;

    /// Loads every entry point; returns the name of the first missing one, or null when all loaded.
    const char* Load(GlLoader loader);
};

}  // namespace lumen
