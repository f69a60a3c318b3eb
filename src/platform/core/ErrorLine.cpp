/*
 * Builds the whole line in memory, then hands it to one fwrite.
 */
#include "platform/core/ErrorLine.h"

#include <cstdio>

namespace zt {

void writeErrorLine(const std::string& message) {
    const std::string line = "zedtown: " + message + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
}

} // namespace zt
