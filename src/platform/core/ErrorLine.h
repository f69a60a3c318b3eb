#pragma once
#include <string>

namespace zt {

// "zedtown: message" and a line break on the standard error stream: what the game says
// when nothing else was given to hear it.
void writeErrorLine(const std::string& message);

} // namespace zt
