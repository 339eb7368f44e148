/*
 * Turns two GLSL sources into one linked GL program and remembers where its uniforms are. load
 * reads the files and passes their text to build, which compiles both stages, fixes the attribute
 * slots, links, and only then replaces the program held so far. A failure at any of these steps
 * returns false with a message in `error`, and an earlier program stays usable with its cached
 * locations. Building and uniform lookups need a current GL context.
 */
#include "hosts/gl/gl_program.h"

#include <fstream>
#include <sstream>

namespace tf {

namespace {

bool readFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

// The length GL reports counts the closing NUL, which so lands inside the std::string; it is cut
// here with the trailing newlines and spaces.
std::string trimLog(std::string log) {
    while (!log.empty() && (log.back() == '\n' || log.back() == '\0' || log.back() == ' '))
        log.pop_back();
    return log;
}

GLuint compile(GLenum stage, const std::string& file, const std::string& source,
               const std::string& defines, std::string& error) {
    GLuint s = glCreateShader(stage);
    const char* parts[] = {kShaderVersion, defines.c_str(), "#line 1\n", source.c_str()};
    glShaderSource(s, 4, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        std::string log(size_t(std::max(len, 1)), '\0');
        glGetShaderInfoLog(s, len, nullptr, log.data());
        error = file + ": " + trimLog(log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

bool GlProgram::build(const std::string& vertexFile, const std::string& vertexSource,
                      const std::string& fragmentFile, const std::string& fragmentSource,
                      std::string& error, const std::string& defines) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertexFile, vertexSource, defines, error);
    if (!vs) return false;
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentFile, fragmentSource, defines, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    // Attribute slots are fixed so that one vertex layout serves every program.
    glBindAttribLocation(p, 0, "aPosition");
    glBindAttribLocation(p, 1, "aNormal");
    glBindAttribLocation(p, 2, "aColor");
    glBindAttribLocation(p, 3, "aUv");
    // Per instance (meshes drawn many times in one call): the pose, its normal matrix, the
    // colour. A mat4 takes four slots and a mat3 three.
    glBindAttribLocation(p, 4, "aModel");
    // aModel thus fills slots 4 to 7, aNormalMatrix 8 to 10, and aTint 11.
    glBindAttribLocation(p, 8, "aNormalMatrix");
    glBindAttribLocation(p, 11, "aTint");
    // Slot bindings count only from the next link, so they all have to come first.
    glLinkProgram(p);
    // Attached shaders are only marked here; GL frees them along with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetProgramiv(p, GL_INFO_LOG_LENGTH, &len);
        std::string log(size_t(std::max(len, 1)), '\0');
        glGetProgramInfoLog(p, len, nullptr, log.data());
        error = vertexFile + " + " + fragmentFile + ": link failed: " + trimLog(log);
        glDeleteProgram(p);
        return false;
    }
    if (id_) glDeleteProgram(id_);
    id_ = p;
    // Locations belong to the program they were asked from, so the old ones go with it.
    uniforms_.clear();
    return true;
}

bool GlProgram::load(const std::string& shaderDir, const std::string& name, std::string& error,
                     const std::string& defines) {
    const std::string vf = shaderDir + "/" + name + ".vert";
    const std::string ff = shaderDir + "/" + name + ".frag";
    std::string vs, fs;
    if (!readFile(vf, vs)) {
        error = vf + ": cannot read the file";
        return false;
    }
    if (!readFile(ff, fs)) {
        error = ff + ": cannot read the file";
        return false;
    }
    return build("shaders/" + name + ".vert", vs, "shaders/" + name + ".frag", fs, error, defines);
}

// A -1 is cached too, so an absent uniform costs one GL query per build, however often it is asked
// for.
GLint GlProgram::uniform(std::string_view name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    const GLint loc = glGetUniformLocation(id_, std::string(name).c_str());
    uniforms_.emplace(std::string(name), loc);
    return loc;
}

}  // namespace tf
