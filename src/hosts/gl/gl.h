// The OpenGL API as each platform offers it: OpenGL 3.3 core through libepoxy on desktops,
// OpenGL ES 3.0 (WebGL 2) in the browser. The drawing code in this folder uses only what both
// have in common, so the desktop and web hosts draw with the same code.
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace tf {

// Shader files carry no #version line (they are written in the subset that GLSL 3.30 core and
// GLSL ES 3.00 share): this goes in front of each, then a variant's defines, then "#line 1" so
// that the compiler's line numbers are the file's.
#ifdef __EMSCRIPTEN__
inline constexpr const char* kShaderVersion = "#version 300 es\n";
#else
inline constexpr const char* kShaderVersion = "#version 330 core\n";
#endif

}  // namespace tf
