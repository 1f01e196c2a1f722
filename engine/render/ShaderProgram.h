#pragma once
// Compiles and links a GL program from its two stages; a failed step throws PresenterError with the
// driver's log on one line, naming the shader (`what`). Needs the presenter's GL context current.
namespace eng {

unsigned LinkShaderProgram(const char* vertexSource, const char* fragmentSource, const char* what);

} // namespace eng
