// The browser build: WebGL 2 is OpenGL ES 3.0, with no loader in between.
#pragma once
#include <GLES3/gl3.h>
