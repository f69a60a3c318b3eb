#pragma once
// The OpenGL entry points the client draws with. On the desktop libepoxy loads them; in the
// browser (ZEDTOWN_GLES) they are WebGL 2, which emscripten offers as OpenGL ES 3.0. The
// client keeps to what both have in common.
#if defined(ZEDTOWN_GLES)
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
