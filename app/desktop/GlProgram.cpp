/*
 * Compiles a vertex and a fragment shader and links them into a program this object owns. Build
 * replaces the old program only once the new one has linked, so a failed rebuild leaves the old
 * one usable. Every call needs the GL context to be current, the destructor's included when a
 * program was built.
 */
#include "app/desktop/GlProgram.h"

#include <vector>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace app {

namespace {

GLuint Compile(const std::string& name, GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // At least one zeroed byte, so an empty log still prints as a string.
        std::vector<char> log(static_cast<std::size_t>(length > 1 ? length : 1));
        glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
        engine::Log::Error(fmt::format("shader '{}' ({}) does not compile: {}", name,
                                       kind == GL_VERTEX_SHADER ? "vertex" : "fragment", log.data()));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram::~GlProgram() {
    if (_id) glDeleteProgram(_id);
}

bool GlProgram::Build(const std::string& name, const char* vertexSource, const char* fragmentSource) {
    // Both are compiled before either is checked, so one run logs the errors of both.
    const GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
    const GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // GL keeps attached shaders until the program goes, so they can be released here whether or
    // not the link worked.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof(log), nullptr, log);
        engine::Log::Error(fmt::format("shader '{}' does not link: {}", name, log));
        glDeleteProgram(program);
        return false;
    }
    if (_id) glDeleteProgram(_id);
    _id = program;
    return true;
}

// Gives -1 for a name that isn't an active uniform; glUniform calls ignore that location.
GLint GlProgram::Uniform(const char* name) const { return glGetUniformLocation(_id, name); }

void GlProgram::Use() const { glUseProgram(_id); }

}  // namespace app
