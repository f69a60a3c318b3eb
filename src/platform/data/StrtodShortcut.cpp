// The page's strtod: the JSON reader turns every number of the scenes and templates into a
// double through strtod, whose correctly rounding path in the web build's C library works in
// software 128-bit floats. The page links with --wrap=strtod (cmake/Web.cmake): the short
// numbers the data holds are read by ShortDecimal, bit for bit as strtod reads them; the
// rest, and every other form strtod takes, go to the library's own.
#if defined(__EMSCRIPTEN__)

#include "platform/data/ShortDecimal.h"

extern "C" double __real_strtod(const char* text, char** end);

extern "C" double __wrap_strtod(const char* text, char** end) {
    double value = 0.0;
    if (const char* after = zt::ShortDecimal::read(text, value)) {
        if (end) *end = const_cast<char*>(after);
        return value;
    }
    return __real_strtod(text, end);
}

#endif
