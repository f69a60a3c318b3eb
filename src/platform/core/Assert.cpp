/*
 * Prints the broken rule, then ends the process; a null or empty detail is left out together with
 * its separator.
 */
#include "platform/core/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace zt {

void AssertFailed(const char* file, int line, const char* condition, const char* message, const char* detail) {
    if (detail && *detail) {
        std::fprintf(stderr, "%s:%d: check failed: %s: %s: %s\n", file, line, condition, message, detail);
    } else {
        std::fprintf(stderr, "%s:%d: check failed: %s: %s\n", file, line, condition, message);
    }
    // abort need not flush open streams, so the message is pushed out first.
    std::fflush(stderr);
    std::abort();
}

} // namespace zt
