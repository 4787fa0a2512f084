#pragma once

#include <string>

#include <GL/glcorearb.h>

namespace app {

// One linked GLSL program; compile errors go to the log with the program's name.
class GlProgram {
public:
    GlProgram() = default;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    ~GlProgram();

    bool Build(const std::string& name, const char* vertexSource, const char* fragmentSource);
    GLuint Id() const { return _id; }
    GLint Uniform(const char* name) const;
    void Use() const;

private:
    GLuint _id = 0;
};

}  // namespace app
