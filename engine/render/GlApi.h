#pragma once
// OpenGL 3.3 core entry points, as the system's GL library exports them (the presenter's context is
// current whenever they are called).
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/gl.h>
#include <GL/glext.h>
