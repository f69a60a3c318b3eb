#pragma once
#include <string>

namespace zt {

// One byte of a message, with line breaks, other control characters and (when `quotes`)
// double quotes and backslashes written as escapes (\n, \t, \x1b, \").
void AppendEscaped(std::string& out, unsigned char c, bool quotes);

// A message as one line: line breaks and other control characters that a file name or a
// value brought in are written as escapes, so nothing from outside can forge a second line.
std::string OneLine(const std::string& message);

} // namespace zt
