#pragma once
#include <string>

namespace zt {

// How the session language reads its values; the parser and the commands read them alike.
namespace script_values {

// A whole number in decimal, all of the word.
bool parseInt(const std::string& word, long long& out);
// A finite number, all of the word.
bool parseNumber(const std::string& word, double& out);
// A number from lo to hi; false (and out untouched) otherwise.
bool numberIn(const std::string& word, double lo, double hi, double& out);
bool intIn(const std::string& word, long long lo, long long hi, long long& out);

std::string quote(const std::string& text);
// A number as the messages show it: the shortest text that reads back as the same value.
std::string numberText(double value);

} // namespace script_values
} // namespace zt
