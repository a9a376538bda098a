/*
 * Keeps one list of GL functions and expands it wherever something must be done for each of them:
 * here to declare a pointer member per function, and in load to look each one up. Because both
 * uses read the same list, a member cannot exist without being loaded. The pointers start out
 * null, so load has to succeed, with a context current, before any of them is called. Code that
 * draws then takes a GlFunctions and calls through it; the atlas, for one, keeps only a reference,
 * so the table must outlive it.
 */
#pragma once

// The OpenGL ES 3.0 entry points the renderer uses, loaded at run time from
// the current context. Only the ES 3.0 names and constants are visible here,
// so desktop-only calls cannot creep in; a desktop 3.3 core context runs the
// same calls.
#define GL_GLES_PROTOTYPES 0
#include <GLES3/gl3.h>

namespace platform {

// The list itself, which produces nothing until it is given a macro X taking a pointer type and a
// name. To use another GL function, add one line with its type from gl3.h and its name without the
// gl prefix; the member and its lookup follow from that. The name has to match the GL spelling
// exactly, since load builds the lookup string from it: Clear becomes glClear. Every line but the
// last needs its trailing backslash, or the list ends early. The entries stand in alphabetical
// order, which only decides the order of members and of lookups.
#define MARROWICK_GL_FUNCTIONS(X)                                                                                      \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                                                                           \
    X(PFNGLATTACHSHADERPROC, AttachShader)                                                                             \
    X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation)                                                                 \
    X(PFNGLBINDBUFFERPROC, BindBuffer)                                                                                 \
    X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer)                                                                       \
    X(PFNGLBINDRENDERBUFFERPROC, BindRenderbuffer)                                                                     \
    X(PFNGLBINDTEXTUREPROC, BindTexture)                                                                               \
    X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                                                                       \
    X(PFNGLBLENDFUNCPROC, BlendFunc)                                                                                   \
    X(PFNGLBUFFERDATAPROC, BufferData)                                                                                 \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus)                                                         \
    X(PFNGLCLEARPROC, Clear)                                                                                           \
    X(PFNGLCLEARCOLORPROC, ClearColor)                                                                                 \
    X(PFNGLCOMPILESHADERPROC, CompileShader)                                                                           \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram)                                                                           \
    X(PFNGLCREATESHADERPROC, CreateShader)                                                                             \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                                                                           \
    X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers)                                                                 \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                                                                           \
    X(PFNGLDELETERENDERBUFFERSPROC, DeleteRenderbuffers)                                                               \
    X(PFNGLDELETESHADERPROC, DeleteShader)                                                                             \
    X(PFNGLDELETETEXTURESPROC, DeleteTextures)                                                                         \
    X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)                                                                 \
    X(PFNGLDISABLEPROC, Disable)                                                                                       \
    X(PFNGLDRAWELEMENTSPROC, DrawElements)                                                                             \
    X(PFNGLENABLEPROC, Enable)                                                                                         \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)                                                       \
    X(PFNGLFINISHPROC, Finish)                                                                                         \
    X(PFNGLFLUSHPROC, Flush)                                                                                           \
    X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, FramebufferRenderbuffer)                                                       \
    X(PFNGLGENBUFFERSPROC, GenBuffers)                                                                                 \
    X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers)                                                                       \
    X(PFNGLGENRENDERBUFFERSPROC, GenRenderbuffers)                                                                     \
    X(PFNGLGENTEXTURESPROC, GenTextures)                                                                               \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                                                                       \
    X(PFNGLGETERRORPROC, GetError)                                                                                     \
    X(PFNGLGETINTEGERVPROC, GetIntegerv)                                                                               \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)                                                                   \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                                                                             \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)                                                                     \
    X(PFNGLGETSHADERIVPROC, GetShaderiv)                                                                               \
    X(PFNGLGETSTRINGPROC, GetString)                                                                                   \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)                                                                 \
    X(PFNGLLINKPROGRAMPROC, LinkProgram)                                                                               \
    X(PFNGLPIXELSTOREIPROC, PixelStorei)                                                                               \
    X(PFNGLREADPIXELSPROC, ReadPixels)                                                                                 \
    X(PFNGLRENDERBUFFERSTORAGEPROC, RenderbufferStorage)                                                               \
    X(PFNGLSCISSORPROC, Scissor)                                                                                       \
    X(PFNGLSHADERSOURCEPROC, ShaderSource)                                                                             \
    X(PFNGLTEXIMAGE2DPROC, TexImage2D)                                                                                 \
    X(PFNGLTEXPARAMETERIPROC, TexParameteri)                                                                           \
    X(PFNGLTEXSUBIMAGE2DPROC, TexSubImage2D)                                                                           \
    X(PFNGLUNIFORM1IPROC, Uniform1i)                                                                                   \
    X(PFNGLUNIFORM2FPROC, Uniform2f)                                                                                   \
    X(PFNGLUSEPROGRAMPROC, UseProgram)                                                                                 \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)                                                               \
    X(PFNGLVIEWPORTPROC, Viewport)

// Members are named like the GL functions without the gl prefix: gl.Clear(...).
struct GlFunctions {
// Turns one entry of the list into one member: the entry for Clear becomes a member Clear of type
// PFNGLCLEARPROC that starts as null. The null start matters when a lookup is never made, because
// calling through an unset pointer is undefined and a null one can at least be tested. The macro
// is undefined again right after its use, so the helper name does not leak into files that include
// this header.
#define MARROWICK_GL_MEMBER(type, name) type name = nullptr;
    // Expands to all the members at once, so searching for a declaration of, say, DrawElements
    // leads to the list above and not to a line in this struct. No semicolon follows because each
    // expanded member brings its own. The prototypes are switched off before gl3.h is included, so
    // these members are the way to reach GL, and a plain call to glClear does not compile.
    MARROWICK_GL_FUNCTIONS(MARROWICK_GL_MEMBER)
#undef MARROWICK_GL_MEMBER

    // Fills every entry through getProcAddress ("glClear" -> address); false
    // (with the missing name logged) when one is absent.
    bool load(void* (*getProcAddress)(const char* name));
};

} // namespace platform
