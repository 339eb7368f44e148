// A linked GLSL program built from a vertex and a fragment shader file of assets/shaders/.
//
// The files are written in the subset of GLSL that GLSL ES 3.00 (WebGL2) and GLSL 3.30 core
// share, and carry no #version line: the platform's own goes in front (kShaderVersion in gl.h:
// "#version 330 core" on desktops, "#version 300 es" in the browser), then the variant's
// defines (a file may hold several variants of one shader behind #ifdef).
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "hosts/gl/gl.h"

namespace tf {

class GlProgram {
  public:
    GlProgram() = default;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    ~GlProgram();

    // Compiles and links. On failure returns false with "FILE: problem" naming the stage's
    // file and the compiler's own message, and leaves no program behind.
    bool build(const std::string& vertexFile, const std::string& vertexSource,
               const std::string& fragmentFile, const std::string& fragmentSource,
               std::string& error, const std::string& defines = "");
    // Reads NAME.vert and NAME.frag from the shader folder, then builds; `defines` ("#define
    // X 1" lines) choose a variant of the pair.
    bool load(const std::string& shaderDir, const std::string& name, std::string& error,
              const std::string& defines = "");

    GLuint id() const { return id_; }
    void use() const { glUseProgram(id_); }
    // -1 when the program has no such active uniform (the compiler may drop unused ones).
    GLint uniform(std::string_view name);

  private:
    GLuint id_ = 0;
    std::map<std::string, GLint, std::less<>> uniforms_;  // found without allocating
};

}  // namespace tf
