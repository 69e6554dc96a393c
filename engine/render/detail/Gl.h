// The OpenGL entry points (through libepoxy), for the renderer's own files only: game code and the
// engine's public headers never see GL.
#pragma once

#include <epoxy/gl.h>
