#pragma once
// Compiling and linking a GL shader program; a driver's refusal is a PresenterError of one line naming
// the program (`what`) and the step.
namespace eng {

// The program from the two sources; the presenter's context must be current.
unsigned LinkGlProgram(const char* vertexSource, const char* fragmentSource, const char* what);

} // namespace eng
