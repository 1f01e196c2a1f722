/*
 * Builds a GL program in one call: both sources are compiled, attached and linked, and each step
 * ends in Require, which checks the status and throws with the driver's log. Shader objects live
 * just for the duration of the call; the caller gets the program and must delete it.
 */
#include "engine/render/GlProgram.h"

#include "engine/render/GlApi.h"
#include "engine/render/PresenterError.h"

#include <algorithm>
#include <string>

namespace eng {
namespace {

// Shaders and programs report a failed step the same way: a status and a log, then the object goes.
void Require(GLuint object, bool isProgram, const char* step, const char* what) {
    // Starts as GL_FALSE, so a status query that writes nothing counts as a failure.
    GLint ok = GL_FALSE;
    isProgram ? glGetProgramiv(object, GL_LINK_STATUS, &ok) : glGetShaderiv(object, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE)
        return;
    char log[1024] = {};
    isProgram ? glGetProgramInfoLog(object, sizeof log, nullptr, log)
              : glGetShaderInfoLog(object, sizeof log, nullptr, log);
    // The log has to be copied out before this, because it goes with the object.
    isProgram ? glDeleteProgram(object) : glDeleteShader(object);
    std::string text = log; // one line for the user
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    std::replace(text.begin(), text.end(), '\n', ' ');
    throw PresenterError(std::string("the GL driver cannot ") + step + " the " + what + ": " + text);
}

GLuint Compile(GLenum kind, const char* source, const char* what) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    Require(shader, false, "compile", what);
    return shader;
}

} // namespace

unsigned LinkGlProgram(const char* vertexSource, const char* fragmentSource, const char* what) {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, what);
    GLuint fragment = 0;
    try {
        fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, what);
    } catch (...) {
        // The vertex shader compiled, but no program holds it yet, so it is deleted here before
        // the error travels on.
        glDeleteShader(vertex);
        throw;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // GL keeps an attached shader until its program goes, so both can be released before the link
    // result is checked, whichever way that turns out.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    Require(program, true, "link", what);
    return program;
}

} // namespace eng
